// Turns at the speed of the hands: keys and clicks 40 ms apart, with the
// real animation at the standard speed, reach the cube in the order they
// were made, are counted, listed and undone in that order, and the drawing
// keeps up with them.
//
// The hands are timers: each action runs from the event loop 40 ms after the
// one before, inside whatever pause of the animation is running then, as a
// real key press would.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "challenge/challenge_problems.h"
#include "main_window_fixture.h"
#include "model/cube_fixture.h"
#include "qstring_print.h"
#include "solver/support_entry.h"
#include "storage/settings_file.h"
#include "ui/challenge_run.h"
#include "ui/challenge_window.h"
#include "ui/click_label.h"
#include "ui/history_window.h"
#include "ui/key_presses.h"
#include "ui/message_dialog.h"
#include "ui/support_window.h"

namespace tekora::testing {
namespace {

constexpr int kHandsMs = 40;

std::string historyText(MainWindow& w) {
    QStringList lines;
    QListWidget* list = w.history().window().historyList();
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines.join(QString()).toStdString();
}

// The history line of a formula: each move followed by a blank.
std::string listed(std::string_view formula) {
    std::string line;
    for (const MoveText& move : splitMoves(formula)) {
        line += move.text();
        line += ' ';
    }
    return line;
}

std::string reversedMoves(std::string_view formula) {
    std::string trail;
    for (const MoveText& move : splitMoves(formula)) trail.insert(0, move.text());
    return trail;
}

class AskedTurnsTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window().flags().animEnabled = true;
        window().flags().animDelayMs = kStandardDelayMs;
        window().history().show();
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    // Runs the actions one every 40 ms from the event loop. Returns once every
    // action was made and no turn is running or waiting.
    void playAtPace(const std::vector<std::function<void()>>& actions) {
        std::size_t made = 0;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            QTimer::singleShot(static_cast<int>(i) * kHandsMs, Qt::PreciseTimer, &window(), [&, i] {
                actions[i]();
                ++made;
            });
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return made == actions.size() && !window().turning() &&
                       window().turnsWaiting() == 0;
            },
            60000));
    }

    std::function<void()> key(const KeyPress& press) {
        return [this, press] { pressNow(window(), press); };
    }
    std::function<void()> click(QWidget* control) {
        return [control] { QTest::mouseClick(control, Qt::LeftButton); };
    }

    // The stickers drawn at the fill points are the cube's.
    void expectDrawnAsTheCube(const char* when) {
        const QImage shown = picture();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            EXPECT_EQ(hex(colourAt(shown, kFillPoints[slot].twips)),
                      hex(window().cube().live.stickers[slot]))
                << when << ": " << kFillPoints[slot].slot;
        }
    }
};

// R U R' U' six times at 40 ms a key: the cube comes back solved, every turn
// is counted and listed in the order pressed, and whenever the program goes
// to sleep (waiting for the next key, or inside a turn's pause) the drawn
// cube is at most one turn behind the keys pressed.
TEST_F(AskedTurnsTest, KeysTurnInTheOrderPressedAndTheDrawingKeepsUp) {
    std::string formula;
    for (int i = 0; i < 6; ++i) formula += "R+U+R-U-";
    const std::vector<KeyPress> keys = keyPressesFor(formula);
    std::vector<CubeState> after{stateAfter("")};
    for (const MoveText& move : splitMoves(formula)) {
        after.push_back(stateAfter(move.text(), after.back()));
    }
    std::size_t pressed = 0;
    std::vector<std::function<void()>> actions;
    for (const KeyPress& press : keys) {
        actions.push_back([&, press] {
            ++pressed;
            pressNow(window(), press);
        });
    }
    std::vector<std::string> behind;
    std::size_t drawnChecked = 0;  // keys whose turn was seen drawn in pixels
    // A turn waiting ends the wait about to block: the program catches up
    // before it sleeps. So it never goes to sleep again with turns waiting,
    // as it would while drawing frames behind the keys: at most once a key.
    std::size_t blocksWithTurnsWaiting = 0;
    const auto look = [&] {
        if (window().turnsWaiting() > 0) ++blocksWithTurnsWaiting;
        if (pressed == 0 || window().turnsWaiting() > 0) return;
        const CubeState& cube = window().cube().live;
        if (cube == after[pressed]) {
            if (drawnChecked < pressed) {
                expectDrawnAsTheCube("between keys");
                drawnChecked = pressed;
            }
        } else if (cube != after[pressed - 1]) {
            behind.push_back(std::to_string(pressed) + " keys pressed");
        }
    };
    const QMetaObject::Connection waiting =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &window(), look);
    playAtPace(actions);
    QObject::disconnect(waiting);
    EXPECT_LE(blocksWithTurnsWaiting, keys.size()) << "the drawing fell behind the keys";

    EXPECT_TRUE(behind.empty()) << "more than one turn behind after " << behind.front();
    EXPECT_EQ(window().cube().live, solvedCube());
    EXPECT_EQ(historyText(window()), listed(formula));
    EXPECT_EQ(window().turnRecord().moveCount, 24);
    EXPECT_EQ(window().turnRecord().undoTrail, reversedMoves(formula));
    expectDrawnAsTheCube("at the end");

    // "１手戻す" undoes the last turn made.
    press(window(), {Qt::Key_Backspace, Qt::NoModifier});
    EXPECT_EQ(window().cube().live, stateAfter("U+"));
}

// Half turns on Ctrl, and undos between the turns, at 40 ms a key: each undo
// takes back the turn made just before it, not the one being drawn.
TEST_F(AskedTurnsTest, AnUndoAtPaceUndoesTheTurnMadeJustBeforeIt) {
    const std::vector<KeyPress> keys{
        {Qt::Key_R, Qt::NoModifier},      {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_F, Qt::ShiftModifier},   {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_L, Qt::NoModifier},      {Qt::Key_D, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_B, Qt::NoModifier},
    };
    std::vector<std::function<void()>> actions;
    for (const KeyPress& press : keys) actions.push_back(key(press));
    playAtPace(actions);

    EXPECT_EQ(window().cube().live, stateAfter("R+U2L+B+"));
    EXPECT_EQ(historyText(window()), "R+ U2 F- F+ L+ D2 D2 B+ ");
    EXPECT_EQ(window().turnRecord().moveCount, 8);
    EXPECT_EQ(window().turnRecord().undoTrail, "B+L+U2R+");
}

// Turns keyed while an undo is drawn are kept for the next undo: it takes
// back the last of them.
TEST_F(AskedTurnsTest, TurnsKeyedDuringAnUndoAreUndoneNext) {
    window().flags().animEnabled = false;
    window().runFormula(std::string("R+"));
    window().runFormula(std::string("U+"));
    window().flags().animEnabled = true;
    playAtPace({key({Qt::Key_Backspace, Qt::NoModifier}), key({Qt::Key_F, Qt::NoModifier}),
                key({Qt::Key_D, Qt::NoModifier})});
    EXPECT_EQ(window().turnRecord().undoTrail, "D+F+R+");
    press(window(), {Qt::Key_Backspace, Qt::NoModifier});
    EXPECT_EQ(window().cube().live, stateAfter("R+F+"));
}

// Buttons, arrow pictures, face names and click zones at 40 ms a click.
TEST_F(AskedTurnsTest, ClicksTurnInTheOrderClicked) {
    struct Click {
        QWidget* control;
        const char* move;
    };
    const std::vector<Click> clicks{
        {window().rightTurnButton(0), "R+"}, {window().upTurnButton(1), "U-"},
        {window().frontTurnButton(2), "F2"}, {window().upTurnZone(0), "F+"},
        {window().rightTurnZone(1), "U-"},   {window().frontTurnZone(2), "D+"},
        {window().faceNameLabel(0), "U2"},   {window().rotationZone(0), "Y-"},
        {window().downTurnButton(0), "D+"},  {window().turnArrow(0), nullptr},
        {window().leftTurnButton(1), "L-"},
    };
    std::vector<std::function<void()>> actions;
    std::string formula;
    for (const Click& c : clicks) {
        actions.push_back(click(c.control));
        formula += c.move != nullptr ? std::string(c.move) : window().turnArrow(0)->move();
    }
    playAtPace(actions);

    EXPECT_EQ(window().cube().live, stateAfter(formula));
    EXPECT_EQ(historyText(window()), listed(formula));
    EXPECT_EQ(window().turnRecord().undoTrail, reversedMoves(formula));
    EXPECT_EQ(window().turnRecord().moveCount, 10);  // the rotation is free
    expectDrawnAsTheCube("at the end");
}

// A formula entered in the history window while a key's turn is drawn waits
// for it, and the key pressed after the formula waits for the formula.
TEST_F(AskedTurnsTest, AFormulaTypedDuringATurnRunsAfterIt) {
    HistoryWindow& history = window().history().window();
    playAtPace({key({Qt::Key_R, Qt::NoModifier}),
                [&] {
                    history.formulaEdit()->setText(QStringLiteral("uf-"));
                    QTest::mouseClick(history.enterButton(), Qt::LeftButton);
                },
                key({Qt::Key_D, Qt::NoModifier})});
    EXPECT_EQ(formulas_, (std::vector<std::string>{"R+", "U+F-", "D+"}));
    EXPECT_EQ(window().cube().live, stateAfter("R+U+F-D+"));
    EXPECT_EQ(historyText(window()), "R+ U+ F- D+ ");
}

// "初期状態" drops the turns waiting for a running formula.
TEST_F(AskedTurnsTest, TheResetDropsTheTurnsWaiting) {
    std::size_t waitingAtReset = 0;
    QTimer::singleShot(kHandsMs, &window(), [&] {
        pressNow(window(), {Qt::Key_F, Qt::NoModifier});
    });
    QTimer::singleShot(2 * kHandsMs, &window(), [&] {
        pressNow(window(), {Qt::Key_D, Qt::NoModifier});
    });
    QTimer::singleShot(3 * kHandsMs, &window(), [&] {
        waitingAtReset = window().turnsWaiting();
        QTest::mouseClick(window().resetButton(), Qt::LeftButton);
    });
    // A formula of a mode keeps its frames: the keys wait for it.
    window().runFormula(std::string("R+U+"));
    EXPECT_EQ(waitingAtReset, 2u);
    EXPECT_EQ(window().turnsWaiting(), 0u);
    EXPECT_EQ(formulas_, (std::vector<std::string>{"R+U+"}));
}

// The support mode judges an entry typed at 40 ms a move as the formula asked.
TEST_F(AskedTurnsTest, SupportJudgesAnEntryTypedAtPace) {
    std::vector<QString> messages;
    window().messages().setResponder([&](const QString& text, const QString&, MessageButtons) {
        messages.push_back(text);
        return MessageAnswer::Ok;
    });
    const std::string formula = "R+D-R+U2F-";
    std::vector<std::function<void()>> actions;
    for (const KeyPress& press : keyPressesFor(formula, HalfTurns::CtrlKey)) {
        actions.push_back(key(press));
    }
    QTimer::singleShot(0, &window(), [&] { playAtPace(actions); });
    window().support().openWindow();
    window().support().entry().state = SupportState::Entering;
    window().support().awaitFormula(formula);

    EXPECT_TRUE(messages.empty()) << "judged wrong: " << messages.front().toStdString();
    EXPECT_EQ(formulas_, (std::vector<std::string>{"R+", "D-", "R+", "U2", "F-"}));
    EXPECT_EQ(window().cube().live, stateAfter(formula));
}

// The challenge lists the turns made at 40 ms a key in the order made and
// counts them; the answer is judged right.
TEST_F(AskedTurnsTest, TheChallengeListsAnEntryTypedAtPaceInOrder) {
    std::vector<QString> messages;
    window().messages().setResponder([&](const QString& text, const QString&, MessageButtons) {
        messages.push_back(text);
        return MessageAnswer::Ok;
    });
    // Problem 1's answer, one move a key.
    const std::string answer = "D+R-D-R+";
    QString entered;
    int count = -1;
    window().challenge().setWaitingObserver([&] {
        if (window().challenge().window() == nullptr) return;
        if (!entered.isEmpty()) {
            // The next problem is posed: leave.
            QTimer::singleShot(0, &window(), [&] {
                QTest::mouseClick(window().challenge().window()->quitButton(), Qt::LeftButton);
            });
            return;
        }
        QTimer::singleShot(0, &window(), [&] {
            std::vector<std::function<void()>> actions;
            for (const KeyPress& press : keyPressesFor(answer)) actions.push_back(key(press));
            playAtPace(actions);
            entered = window().challenge().window()->enteredLabel()->text();
            count = window().challenge().session().count;
            QTest::mouseClick(window().challenge().window()->judgeButton(), Qt::LeftButton);
        });
    });
    window().challengeAction()->trigger();

    EXPECT_EQ(entered.toStdString(), answer);
    EXPECT_EQ(count, 4);
    ASSERT_GE(messages.size(), 2u);  // the start question, then the verdict
    EXPECT_EQ(messages[1].toStdString(), std::string(challenge::kCorrectNotice));
}

}  // namespace
}  // namespace tekora::testing
