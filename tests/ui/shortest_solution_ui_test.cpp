// "最短手順を表示" of the file menu: the question with the formula and its
// length, OK turning it on the drawn cube (counted, listed, undoable), Cancel
// leaving it, solved and impossible cubes, and the lock while a mode runs.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "model/cube_fixture.h"
#include "qstring_print.h"
#include "solver/solvability.h"
#include "ui/history_window.h"
#include "ui/message_dialog.h"
#include "ui/modal_answer.h"

namespace tekora {
namespace {

using testing::kFillPoints;
using testing::stateAfter;

// A scramble whose shortest solution is known by hand: each of its three
// turns undone, in reverse order (no shorter way exists, as the table says).
constexpr const char* kScramble = "F+U2R-";
constexpr const char* kSolution = "R+U2F-";

struct Asked {
    QString text;
    QString caption;
    bool offerCancel = false;
};

class ShortestSolutionItem : public testing::MainWindowFixture {
  protected:
    // Answers every question with `answer`, every notice with OK, and logs them.
    void answerWith(MessageAnswer answer) {
        window().messages().setResponder(
            [this, answer](const QString& text, const QString& caption, MessageButtons buttons) {
                const bool offerCancel = buttons == MessageButtons::OkCancel;
                asked_.push_back({text, caption, offerCancel});
                return offerCancel ? answer : MessageAnswer::Ok;
            });
    }

    // Puts colours on the cube the way "開く" does: straight into the stickers.
    void load(const CubeState& cube) {
        window().cube().live = cube;
        window().cube().syncSnapshot();
        window().redraw();
    }

    void scramble(const std::string& formula) {
        window().runFormula(formula);
        formulas_.clear();
    }

    // Every face of the drawing shows one colour.
    void expectDrawnSolved() {
        const QImage image = picture();
        for (int face = 0; face < 6; ++face) {
            const ColorCode first = colourAt(image, kFillPoints[face * 4].twips);
            for (int i = 1; i < 4; ++i) {
                EXPECT_EQ(colourAt(image, kFillPoints[face * 4 + i].twips), first)
                    << kFillPoints[face * 4 + i].slot;
            }
        }
    }

    std::vector<Asked> asked_;
};

TEST_F(ShortestSolutionItem, SitsInTheFileMenuAfterTheChallengeMode) {
    QAction* item = window().shortestSolutionAction();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("最短手順を表示"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isEnabled());
    const QList<QAction*> items = window().fileMenu()->actions();
    EXPECT_EQ(items.indexOf(item), items.indexOf(window().challengeAction()) + 1);
    EXPECT_LT(items.indexOf(item), items.indexOf(window().quitAction()));
}

TEST_F(ShortestSolutionItem, OkTurnsTheFormulaOnTheDrawnCube) {
    answerWith(MessageAnswer::Ok);
    scramble(kScramble);
    const CubeState scrambled = window().cube().live;
    const std::int16_t countBefore = window().turnRecord().moveCount;

    window().shortestSolutionAction()->trigger();

    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, QStringLiteral("R+U2F-\r\n最短 3 手です。回しますか？"));
    EXPECT_EQ(asked_[0].caption, QStringLiteral("確認"));
    EXPECT_TRUE(asked_[0].offerCancel);
    EXPECT_EQ(formulas_, std::vector<std::string>{kSolution});
    EXPECT_EQ(window().cube().live.stickers, solvedCube().stickers);
    expectDrawnSolved();
    EXPECT_EQ(window().turnRecord().moveCount, countBefore + 3);
    // One history line, as for any formula.
    QListWidget* list = window().history().window().historyList();
    ASSERT_GT(list->count(), 0);
    EXPECT_TRUE(list->item(list->count() - 1)->text().endsWith(QStringLiteral("R+ U2 F- ")))
        << list->item(list->count() - 1)->text().toStdString();
    EXPECT_TRUE(window().shortestSolutionAction()->isEnabled());

    // Three presses of "１手戻す" bring the scramble back.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(window().undoButton(), Qt::LeftButton);
    EXPECT_EQ(window().cube().live.stickers, scrambled.stickers);
}

TEST_F(ShortestSolutionItem, CancelLeavesTheCube) {
    answerWith(MessageAnswer::Cancel);
    scramble(kScramble);
    const CubeState scrambled = window().cube().live;
    window().shortestSolutionAction()->trigger();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_TRUE(asked_[0].offerCancel);
    EXPECT_TRUE(formulas_.empty());
    EXPECT_EQ(window().cube().live, scrambled);
}

// However the cube is held, the solution turns the faces as they are held
// and leaves every face one colour.
TEST_F(ShortestSolutionItem, SolvesACubeHeldAnyWay) {
    answerWith(MessageAnswer::Ok);
    scramble("X+R-F2U+Z-D+B-Y2L2");
    window().shortestSolutionAction()->trigger();
    ASSERT_EQ(formulas_.size(), 1u);
    ASSERT_EQ(asked_.size(), 1u);
    const QString turns = QString::number(formulas_[0].size() / 2);
    EXPECT_TRUE(asked_[0].text.endsWith(QStringLiteral("最短 ") + turns +
                                        QStringLiteral(" 手です。回しますか？")))
        << asked_[0].text.toStdString();
    EXPECT_TRUE(asked_[0].text.startsWith(QString::fromStdString(formulas_[0]) + "\r\n"));
    expectDrawnSolved();
}

TEST_F(ShortestSolutionItem, SolvedCubeSaysSo) {
    answerWith(MessageAnswer::Cancel);
    for (const char* held : {"", "Z+Y-"}) {
        SCOPED_TRACE(held);
        asked_.clear();
        load(stateAfter(held));
        window().shortestSolutionAction()->trigger();
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_EQ(asked_[0].text, QStringLiteral("全面が揃っています。"));
        EXPECT_EQ(asked_[0].caption, QStringLiteral("確認"));
        EXPECT_FALSE(asked_[0].offerCancel);
        EXPECT_TRUE(formulas_.empty());
    }
}

TEST_F(ShortestSolutionItem, ImpossibleCubeGetsTheSolversNotice) {
    answerWith(MessageAnswer::Ok);
    CubeState cube = stateAfter(kScramble);
    std::swap(cube.stickersU(1), cube.stickersU(2));
    load(cube);
    window().shortestSolutionAction()->trigger();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, QString::fromStdString(checkSolvable(cube).message));
    EXPECT_TRUE(asked_[0].text.startsWith(QStringLiteral("この状態からは揃えられません。")));
    EXPECT_EQ(asked_[0].caption, QStringLiteral("確認"));
    EXPECT_FALSE(asked_[0].offerCancel);
    EXPECT_TRUE(formulas_.empty());
    EXPECT_EQ(window().cube().live, cube);
}

TEST_F(ShortestSolutionItem, DisabledWhileAModeRuns) {
    for (RunningMode mode : {RunningMode::Solve, RunningMode::Support, RunningMode::Challenge}) {
        ASSERT_TRUE(window().beginMode(mode));
        EXPECT_FALSE(window().shortestSolutionAction()->isEnabled());
        window().endMode();
        EXPECT_TRUE(window().shortestSolutionAction()->isEnabled());
    }
}

// While its formula turns, the item holds the window: the solve cannot start
// and the item itself is disabled, until the last turn.
TEST_F(ShortestSolutionItem, HoldsTheWindowWhileItsFormulaTurns) {
    answerWith(MessageAnswer::Ok);
    scramble(kScramble);
    std::vector<bool> enabledDuringTurns;
    window().setFormulaObserver([&](const std::string&) {
        enabledDuringTurns.push_back(window().shortestSolutionAction()->isEnabled());
        enabledDuringTurns.push_back(window().autoSolveButton()->isEnabled());
    });
    window().shortestSolutionAction()->trigger();
    EXPECT_EQ(enabledDuringTurns, (std::vector<bool>{false, false}));
    EXPECT_EQ(window().runningMode(), RunningMode::None);
    EXPECT_TRUE(window().autoSolveButton()->isEnabled());
}

// The real dialog: its text and both buttons; OK pressed.
TEST_F(ShortestSolutionItem, RealDialogShowsTheQuestion) {
    scramble(kScramble);
    QString shown;
    bool cancelShown = false;
    testing::whenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<MessageDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->textLabel()->text();
        cancelShown = dialog->cancelButton()->isVisible();
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    window().shortestSolutionAction()->trigger();
    EXPECT_EQ(shown, QStringLiteral("R+U2F-\n最短 3 手です。回しますか？"));
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(window().cube().live.stickers, solvedCube().stickers);
}

}  // namespace
}  // namespace tekora
