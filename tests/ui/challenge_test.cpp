// Challenge mode through the main window: posing, counting, judging,
// advancing, the wrong-answer question, the chooser, the level reset, the
// master state and closing the challenge window.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <fstream>

#include "challenge_fixture.h"
#include "model/cube_fixture.h"
#include "ui/history_window.h"

namespace tekora {
namespace {

using testing::ChallengeFixture;
using testing::inverseOf;
using testing::pickInChooser;
using testing::qtext;
using testing::setUpOf;
using testing::stateAfter;

// Adds two helpers to the challenge fixture: pressing one of the main window's face-turn buttons,
// and collecting the four buttons that a run disables and that are enabled again once it ends.
class ChallengeTest : public ChallengeFixture {
  protected:
    // The turn buttons of the main window: row (U F R L B D) and column (+ - 2).
    void press(int row, int column) {
        // A left click on the grid button at (row, column). With kRowU and kPlus, both 0, it makes
        // a U+ turn that the run counts as one move.
        QTest::mouseClick(window().faceTurnButton(row, column), Qt::LeftButton);
    }
    // Order: auto-solve, reset, scramble, stopwatch. The tests compare this list as a whole, so a
    // new button must be added to every expectation that uses it.
    std::vector<QWidget*> fourButtons() {
        return {window().autoSolveButton(), window().resetButton(), window().scrambleButton(),
                window().stopwatchButton()};
    }
};

// Row and column indices into the turn-button grid, in the order given on press(): row 0 is U and
// column 0 is +.
constexpr int kRowU = 0;
constexpr int kPlus = 0;

// ---------------------------------------------------------------------------
// Starting and posing.

TEST_F(ChallengeTest, CancelAtTheStartChangesNothing) {
    // The Cancel is queued before the menu item is triggered directly, not through runChallenge(),
    // so the start question takes Cancel and no run begins.
    answers_.push_back(MessageAnswer::Cancel);
    window().challengeAction()->trigger();
    // Only the start question was shown. Nothing after Cancel asks anything.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, QStringLiteral("チャレンジモードを開始します。よろしいですか？"));
    EXPECT_TRUE(shown_[0].offerCancel);
    EXPECT_EQ(puzzle(), nullptr);
    EXPECT_FALSE(window().challenge().session().active);
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    // The cube is still solved: no set-up was applied.
    EXPECT_EQ(window().cube().live, solvedCube());
}

// Level 7 makes problem index 7 the posed problem. setUpOf() is 1-based, so its scramble is
// setUpOf(8).
TEST_F(ChallengeTest, TheLevelsProblemIsPosedQuietlyAndTheWindowLocked) {
    EXPECT_TRUE(window().challengeAction()->isVisible());
    // A move count, its label and a history line are set beforehand, so the checks below show that
    // posing resets the count and lists nothing.
    window().challenge().session().level = 7;
    window().turnRecord().moveCount = 9;
    window().moveCountLabel()->setText(QStringLiteral(" 9"));
    window().history().appendLine(std::string("U+ "));
    // The history length before the run, compared with the length seen inside the wait.
    const int historyLines = window().history().window().historyList()->count();
    // Everything is captured inside the run's first wait, because the fixture quits afterwards
    // with "やめる" and the challenge window is gone by the time the checks run.
    struct Seen {
        CubeState cube;
        std::int16_t moveCount = -1;
        QString mode, moveCountShown, grade, number, text, allowance, entered, progress;
        int chosen = -1, items = -1;
        bool puzzleShown = false;
        std::vector<bool> enabled;  // the four buttons, then the menu item
        int historyLines = -1;
    } seen;
    runChallenge({[&] {
        seen.cube = window().cube().live;
        seen.moveCount = window().turnRecord().moveCount;
        seen.mode = window().modeLabel()->text();
        seen.moveCountShown = window().moveCountLabel()->text();
        seen.grade = puzzle()->gradeLabel()->text();
        seen.number = puzzle()->problemNumberLabel()->text();
        seen.text = puzzle()->problemLabel()->text();
        seen.allowance = puzzle()->moveLimitLabel()->text();
        seen.entered = puzzle()->enteredLabel()->text();
        seen.progress = puzzle()->levelLabel()->text();
        seen.chosen = puzzle()->problemChooser()->currentIndex();
        seen.items = puzzle()->problemChooser()->count();
        seen.puzzleShown = puzzle()->isVisible();
        for (QWidget* button : fourButtons()) seen.enabled.push_back(button->isEnabled());
        seen.enabled.push_back(window().challengeAction()->isEnabled());
        seen.historyLines = window().history().window().historyList()->count();
    }});
    // Compared through letters() so that a failure prints readable sticker letters.
    EXPECT_EQ(testing::letters(seen.cube.stickers),
              testing::letters(stateAfter(setUpOf(8)).stickers));
    EXPECT_EQ(seen.moveCount, 0) << "the set-up is not counted";
    EXPECT_EQ(seen.mode, QStringLiteral("チャレンジモード"));
    EXPECT_EQ(seen.moveCountShown, QString());
    EXPECT_EQ(seen.grade, QStringLiteral("中級"));
    // Level 7 is the third problem of the 中級 grade, which covers levels 5 to 9 per the thresholds
    // checked in the chooser test.
    EXPECT_EQ(seen.number, QStringLiteral(" 3問目"));
    EXPECT_EQ(seen.text, QStringLiteral("上段の４つのキューブを正しい位置に置いてください。 \n"
                                        "ただし上段の向きは問いませんが、下段は崩せません。"));
    EXPECT_EQ(seen.allowance, QStringLiteral(" 13"));
    EXPECT_EQ(seen.entered, QString());
    EXPECT_EQ(seen.progress, QStringLiteral("中級 40％"));
    // The chooser's current index equals the level. There are 15 items below level 15; only the
    // master state adds a 16th.
    EXPECT_EQ(seen.chosen, 7);
    EXPECT_EQ(seen.items, 15);
    EXPECT_TRUE(seen.puzzleShown);
    // Five falses: the four buttons, then the menu item.
    EXPECT_EQ(seen.enabled, std::vector<bool>(5, false));
    EXPECT_EQ(seen.historyLines, historyLines) << "the set-up is not listed";
    // texts() skips the start question, so empty means posing showed no message.
    EXPECT_TRUE(texts().empty());
}

// ---------------------------------------------------------------------------
// Counting and judging.

TEST_F(ChallengeTest, ReachingTheAllowanceJudgesAtOnceAndRotationsAreFree) {
    // Problem 1 allows 6 face turns. Rotations neither count nor show.
    std::vector<std::size_t> messagesAfterTurn;
    // Read after the rotations and before any face turn, to show that rotations add nothing to the
    // entered formula.
    QString enteredAfterRotations;
    // Queued behind the start question's Ok, which runChallenge() pushes to the front. The Cancel
    // goes to the wrong-answer question.
    answer({MessageAnswer::Cancel});  // Cancel after the wrong answer
    runChallenge({[&] {
        window().runFormula(std::string("X+Y2Z-"));
        enteredAfterRotations = puzzle()->enteredLabel()->text();
        // Six U+ turns reach problem 1's allowance of 6 exactly. They leave the cube unsolved, so
        // the judgement is wrong.
        for (int turn = 1; turn <= 6; ++turn) {
            press(kRowU, kPlus);
            // The size after each press. Each value is 1, only the start question.
            messagesAfterTurn.push_back(shown_.size());
        }
    }});
    EXPECT_EQ(enteredAfterRotations, QString());
    // The sixth turn's handler returns before the run judges.
    EXPECT_EQ(messagesAfterTurn, std::vector<std::size_t>(6, 1));
    EXPECT_EQ(texts(), std::vector<QString>{wrong()});
    // The wrong-answer question is the one message here that offers Cancel.
    EXPECT_TRUE(shown_.back().offerCancel);
    EXPECT_EQ(window().challenge().session().count, 6);
    ASSERT_NE(puzzle(), nullptr);
    EXPECT_EQ(puzzle()->enteredLabel()->text(), QStringLiteral("U+U+U+U+U+U+"));
    // Cancel: the cube stays as the player left it; the window stays open.
    EXPECT_EQ(window().cube().live.stickers,
              stateAfter(setUpOf(1) + "X+Y2Z-U+U+U+U+U+U+").stickers);
    EXPECT_TRUE(puzzle()->isVisible());
    // After Cancel the run has ended: manual mode, nothing running, and the four buttons are
    // enabled again.
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    EXPECT_EQ(window().runningMode(), RunningMode::None);
    for (QWidget* button : fourButtons()) EXPECT_TRUE(button->isEnabled());

    // Closing the window now resets the cube and leaves manual mode as it is.
    window().historyCheck()->setChecked(true);
    window().history().hide();
    QTest::mouseClick(puzzle()->quitButton(), Qt::LeftButton);
    EXPECT_EQ(window().cube().live, solvedCube());
    EXPECT_TRUE(window().history().window().isVisible());
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
}

// Level 14 makes every index from 0 to 14 choosable, so each problem can be picked and judged on
// its untouched scramble.
TEST_F(ChallengeTest, JudgingRightAfterTheSetUpIsWrongForEveryProblem) {
    window().challenge().session().level = 14;
    for (int n = 1; n <= challenge::kProblemCount; ++n) {
        SCOPED_TRACE(n);
        // Each pass starts its message log afresh, and texts() again sees the start question
        // first.
        shown_.clear();
        answer({MessageAnswer::Cancel});
        runChallenge(
            {[&, n] { pickInChooser(puzzle()->problemChooser(), n - 1); },  // poses problem n
             [&] { judge(); }});
        EXPECT_EQ(texts(), std::vector<QString>{wrong()});
        // After Cancel the cube keeps problem n's set-up.
        EXPECT_EQ(window().cube().live.stickers, stateAfter(setUpOf(n)).stickers);
        // A wrong answer leaves the level as it was.
        EXPECT_EQ(window().challenge().session().level, 14);
    }
}

// Problem 1 again, but answered through the history window's formula entry instead of the turn
// buttons.
TEST_F(ChallengeTest, AnUndoCountsAndATypedFormulaRunsWholePastTheAllowance) {
    QString enteredAtJudging;
    int countAtJudging = -1;
    // Replaces the fixture's responder. It checks no caption, ignores queued answers and answers
    // every message Ok.
    window().messages().setResponder([&](const QString& text, const QString&, MessageButtons) {
        shown_.push_back({text, false});
        // The entered text and the count are read while the correct notice is up and the challenge
        // window still exists.
        if (puzzle() != nullptr && text == correct()) {
            enteredAtJudging = puzzle()->enteredLabel()->text();
            countAtJudging = window().challenge().session().count;
        }
        return MessageAnswer::Ok;
    });
    runChallenge({[&] {
        press(kRowU, kPlus);
        // The undo is a counted U- turn, so two moves are made before the formula.
        QTest::mouseClick(window().undoButton(), Qt::LeftButton);  // "１手戻す": a U- more
        HistoryWindow& history = window().history().window();
        // Two turns made, allowance 6: this answer takes the count to 8.
        history.formulaEdit()->setText(QStringLiteral("dr-d-ruu-"));
        QTest::mouseClick(history.enterButton(), Qt::LeftButton);
    }});
    EXPECT_EQ(texts(), (std::vector<QString>{correct()}));
    EXPECT_EQ(enteredAtJudging, QStringLiteral("U+U-D+R-D-R+U+U-"));
    EXPECT_EQ(countAtJudging, 8);
    // Level 1: the correct answer on problem index 0 raised the level, even though the count ran
    // past the allowance.
    EXPECT_EQ(window().challenge().session().level, 1);
}

// ---------------------------------------------------------------------------
// Advancing and the level.

TEST_F(ChallengeTest, ACorrectAnswerAdvancesAndRaisesTheLevelButNeverLowersIt) {
    // Starting at level 3, the first wait poses problem index 3. The first step steps back to
    // index 0.
    window().challenge().session().level = 3;
    struct Seen {
        int problem;
        int level;
        QString diagnostic;
        CubeState cube;
    };
    std::vector<Seen> seen;
    // Records problem, level, diagnostic text and cube at a wait.
    const auto look = [&] {
        seen.push_back({window().challenge().session().problem,
                        window().challenge().session().level, puzzle()->diagnosticLabel()->text(),
                        window().cube().live});
    };
    // Builds a step that looks, then undoes problem n's set-up with its inverse and judges. This
    // is a correct answer, after which the next problem is posed.
    const auto solve = [&](int n) {
        return [&, n] {
            look();
            window().runFormula(inverseOf(setUpOf(n)));
            judge();
        };
    };
    runChallenge({[&] {
                      look();
                      pickInChooser(puzzle()->problemChooser(), 0);  // back to problem 1
                  },
                  solve(1), solve(2), solve(3), solve(4), look});
    ASSERT_EQ(seen.size(), 6u);
    // seen[0] is index 3 before the chooser pick. seen[1..4] are indices 0 to 3 before solving
    // each. seen[5] is index 4. Only solving index 3 at level 3 raises the level, to 4.
    const int kProblems[] = {3, 0, 1, 2, 3, 4};
    const int kLevels[] = {3, 3, 3, 3, 3, 4};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].problem, kProblems[i]);
        EXPECT_EQ(seen[i].level, kLevels[i]);
        EXPECT_EQ(seen[i].cube.stickers, stateAfter(setUpOf(kProblems[i] + 1)).stickers);
    }
    // The diagnostic is "kyu=" followed by the level in numberText() form.
    EXPECT_EQ(seen[0].diagnostic, QStringLiteral("kyu= 3"));
    EXPECT_EQ(seen[5].diagnostic, QStringLiteral("kyu= 4"));
    EXPECT_EQ(texts(), std::vector<QString>(4, correct()));
    EXPECT_EQ(window().challenge().session().level, 4);
}

TEST_F(ChallengeTest, RetryPosesTheSameScrambleAgain) {
    // Level 9 poses index 9, so the scramble is setUpOf(10).
    window().challenge().session().level = 9;
    std::vector<CubeState> posed;
    const auto look = [&] { posed.push_back(window().cube().live); };
    runChallenge({[&] {
                      look();
                      press(kRowU, kPlus);
                      // Retry asks nothing, so texts() stays empty.
                      retry();
                  },
                  look});
    ASSERT_EQ(posed.size(), 2u);
    EXPECT_EQ(posed[0].stickers, stateAfter(setUpOf(10)).stickers);
    EXPECT_EQ(posed[1].stickers, posed[0].stickers);
    EXPECT_TRUE(texts().empty());
}

// Problem 15 solved: the master state, its notice once, and every problem
// offered from a chooser that holds "マスター級" once.
TEST_F(ChallengeTest, TheMasterStateShowsItsNoticeOnceAndOffersEveryProblem) {
    // Level 14 poses the last problem. Solving it reaches level 15, the master state.
    window().challenge().session().level = 14;
    struct Seen {
        QStringList items;
        QString text, allowance;
        CubeState cube;
        int level;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        QStringList items;
        for (int i = 0; i < puzzle()->problemChooser()->count(); ++i) {
            items << puzzle()->problemChooser()->itemText(i);
        }
        seen.push_back({items, puzzle()->problemLabel()->text(), puzzle()->moveLimitLabel()->text(),
                        window().cube().live, window().challenge().session().level});
    };
    // The log size after a judge click in the master state. Three is the start question, the
    // correct notice and the master notice.
    std::size_t messagesAfterRotation = 0;
    runChallenge({[&] {
                      window().runFormula(inverseOf(setUpOf(15)));
                      judge();
                  },
                  [&] {
                      // The first wait after the master notice: no problem text, no allowance, and
                      // a solved cube.
                      look();
                      // The rotation, the U+ and the judge click below add no message.
                      window().runFormula(std::string("X+"));  // no judging in the master state
                      press(kRowU, kPlus);
                      judge();
                      messagesAfterRotation = shown_.size();
                  },
                  [&] { retry(); },
                  [&] {
                      look();
                      // Index 2 is accepted because every problem is open at level 15.
                      pickInChooser(puzzle()->problemChooser(), 2);  // every problem can be chosen
                  },
                  [&] {
                      look();
                      // Solving problem 3 poses index 3 next, so seen[3] shows setUpOf(4), and the
                      // level stays 15.
                      window().runFormula(inverseOf(setUpOf(3)));
                      judge();
                  },
                  look});
    EXPECT_EQ(texts(), (std::vector<QString>{correct(), master(), correct()}));
    EXPECT_EQ(messagesAfterRotation, 3u);
    ASSERT_EQ(seen.size(), 4u);
    const CubeState solved = solvedCube();
    // In every look the chooser holds 16 items, with "マスター級" once and last.
    for (std::size_t i : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].level, 15);
        EXPECT_EQ(seen[i].items.size(), 16);
        EXPECT_EQ(seen[i].items.count(QStringLiteral("マスター級")), 1);
        EXPECT_EQ(seen[i].items.back(), QStringLiteral("マスター級"));
    }
    EXPECT_EQ(seen[0].text, QString());
    EXPECT_EQ(seen[0].allowance, QString());
    EXPECT_EQ(seen[0].cube, solved) << "nothing is posed";
    EXPECT_EQ(seen[1].cube, solved) << "やり直す starts the master state afresh";
    EXPECT_EQ(seen[2].cube.stickers, stateAfter(setUpOf(3)).stickers);
    EXPECT_EQ(seen[3].cube.stickers, stateAfter(setUpOf(4)).stickers);
    EXPECT_EQ(window().challenge().session().level, 15);
}

// ---------------------------------------------------------------------------
// The level reset.

TEST_F(ChallengeTest, TheLevelResetPosesProblemOneAndCancelKeepsTheLevel) {
    // At level 15 the first wait poses problem index 15, the master state, with level 15.
    window().challenge().session().level = 15;
    std::vector<std::pair<int, int>> posed;  // problem and level at each wait
    std::vector<CubeState> cubes;
    const auto look = [&] {
        posed.push_back(
            {window().challenge().session().problem, window().challenge().session().level});
        cubes.push_back(window().cube().live);
    };
    // Opening at level 15 shows the master notice, which takes this Ok.
    answer({MessageAnswer::Ok});  // the master notice
    runChallenge({[&] {
                      look();
                      pickInChooser(puzzle()->problemChooser(), 5);
                  },
                  [&] {
                      look();
                      // Answers are consumed in order, so each is queued just before the reset
                      // action it answers. Both resets show the same question.
                      answer({MessageAnswer::Cancel});
                      puzzle()->clearLevelAction()->trigger();  // Cancel: nothing changes
                      answer({MessageAnswer::Ok});
                      puzzle()->clearLevelAction()->trigger();
                  },
                  look});
    ASSERT_EQ(posed.size(), 3u);
    EXPECT_EQ(posed[0], (std::pair<int, int>{15, 15}));
    EXPECT_EQ(posed[1], (std::pair<int, int>{5, 15}));
    // After the accepted reset, both problem and level are 0 and problem 1's scramble is posed.
    EXPECT_EQ(posed[2], (std::pair<int, int>{0, 0}));
    EXPECT_EQ(cubes[2].stickers, stateAfter(setUpOf(1)).stickers);
    const QString reset = QStringLiteral("問題レベルを１問目に戻します。");
    EXPECT_EQ(texts(), (std::vector<QString>{master(), reset, reset}));
    EXPECT_EQ(window().challenge().session().level, 0);
}

// ---------------------------------------------------------------------------
// The window on its own: chooser, labels, place.

TEST_F(ChallengeTest, TheChooserRefusesProblemsBeyondTheLevel) {
    // One level in each grade, plus the master state at 15.
    for (int level : {0, 3, 12, 15}) {
        SCOPED_TRACE(level);
        window().challenge().session().level = level;
        // The signal is cleared so that setting it to Retry can be seen on construction.
        window().challenge().session().signal = ChallengeSignal::None;
        shown_.clear();
        // Built outside any run, sharing the main window's session, settings and message
        // responder.
        ChallengeWindow puzzle(window().challenge().session(), window().settings(),
                               window().messages());
        // Opening selects the level's problem and asks for a fresh attempt.
        EXPECT_EQ(puzzle.problemChooser()->currentIndex(), level);
        EXPECT_EQ(window().challenge().session().problem, level);
        EXPECT_EQ(window().challenge().session().signal, ChallengeSignal::Retry);
        // 16 items only at level 15.
        EXPECT_EQ(puzzle.problemChooser()->count(), level == 15 ? 16 : 15);
        EXPECT_EQ(puzzle.problemChooser()->itemText(0), QStringLiteral("初級 1"));
        EXPECT_EQ(puzzle.problemChooser()->itemText(14), QStringLiteral("上級 5"));
        // Grade by level: above 9 is 上級, above 4 is 中級, otherwise 初級. For example, 12 is 上級 and 3
        // is 初級.
        EXPECT_EQ(puzzle.gradeLabel()->text(),
                  level > 9 ? QStringLiteral("上級")
                            : (level > 4 ? QStringLiteral("中級") : QStringLiteral("初級")));
        EXPECT_EQ(puzzle.diagnosticLabel()->text(),
                  QStringLiteral("kyu=") + qtext(numberText(level)));
        EXPECT_TRUE(shown_.empty());

        // Each item picked twice in a row: the second pick of the item on
        // screen is answered like the first.
        for (int index = 0; index < puzzle.problemChooser()->count(); ++index) {
            for (const char* pick : {"first pick", "same item again"}) {
                SCOPED_TRACE(std::to_string(index) + ", " + pick);
                window().challenge().session().signal = ChallengeSignal::None;
                // 99 marks the problem as untouched, so a refused pick can be told apart from one
                // that sets it.
                window().challenge().session().problem = 99;
                shown_.clear();
                pickInChooser(puzzle.problemChooser(), index);
                EXPECT_EQ(puzzle.problemChooser()->currentIndex(), index)
                    << "a refused item stays too";
                // Any index beyond the level is refused with a single OK-only message. At level 15
                // no index is beyond it.
                if (index > level) {
                    ASSERT_EQ(shown_.size(), 1u);
                    EXPECT_EQ(shown_[0].text, refusal());
                    EXPECT_FALSE(shown_[0].offerCancel);
                    EXPECT_EQ(window().challenge().session().signal, ChallengeSignal::None);
                    EXPECT_EQ(window().challenge().session().problem, 99);
                } else {
                    EXPECT_TRUE(shown_.empty());
                    EXPECT_EQ(window().challenge().session().signal, ChallengeSignal::Retry);
                    EXPECT_EQ(window().challenge().session().problem, index);
                }
            }
        }
        // The run's own selection starts nothing.
        window().challenge().session().signal = ChallengeSignal::None;
        shown_.clear();
        // The programmatic selection, picking the last and first items, sets no signal and shows
        // nothing.
        puzzle.selectQuietly(puzzle.problemChooser()->count() - 1);
        puzzle.selectQuietly(0);
        EXPECT_EQ(window().challenge().session().signal, ChallengeSignal::None);
        EXPECT_TRUE(shown_.empty());
    }
}

// Picking the problem on screen again poses it afresh: the scramble comes back
// and the count starts over, as "やり直す" does.
TEST_F(ChallengeTest, PickingTheProblemOnScreenAgainPosesItAfresh) {
    // Level 3 poses index 3, which is "初級 4", already on screen when the step picks it again.
    window().challenge().session().level = 3;
    struct Seen {
        CubeState cube;
        int count;
        QString entered;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        seen.push_back({window().cube().live, window().challenge().session().count,
                        puzzle()->enteredLabel()->text()});
    };
    runChallenge({[&] {
                      press(kRowU, kPlus);
                      look();
                      pickInChooser(puzzle()->problemChooser(), 3);  // 初級 4, on screen
                  },
                  look});
    ASSERT_EQ(seen.size(), 2u);
    // Before the pick: set-up plus one U+, counted as 1.
    EXPECT_EQ(seen[0].cube.stickers, stateAfter(setUpOf(4) + "U+").stickers);
    EXPECT_EQ(seen[0].count, 1);
    // After the pick: the bare set-up, with the count and the entered text cleared.
    EXPECT_EQ(seen[1].cube.stickers, stateAfter(setUpOf(4)).stickers);
    EXPECT_EQ(seen[1].count, 0);
    EXPECT_EQ(seen[1].entered, QString());
    EXPECT_TRUE(texts().empty());
}

// A freshly built window, not inside a run, showing its initial captions.
TEST_F(ChallengeTest, ControlsStandAtTheirPlacesWithTheirCaptionsAndColours) {
    ChallengeWindow puzzle(window().challenge().session(), window().settings(),
                           window().messages());
    puzzle.show();
    EXPECT_EQ(puzzle.windowTitle(), QStringLiteral("チャレンジモード"));
    EXPECT_FALSE(puzzle.isModal());
    struct Place {
        QWidget* control;
        int left, top;
        QString caption;
    };
    // Places are given in units of 15 per pixel. For example, 720, 600 is the pixel position (48,
    // 40).
    const Place kPlaces[] = {
        {puzzle.gradeLabel(), 720, 600, QStringLiteral("初級")},
        {puzzle.problemNumberLabel(), 1320, 600, QStringLiteral("No.")},
        {puzzle.problemCaption(), 600, 1200, QStringLiteral("問題")},
        {puzzle.problemLabel(), 1440, 1200, QStringLiteral("monndai")},
        {puzzle.moveLimitCaption(), 600, 2040, QStringLiteral("手数")},
        {puzzle.moveLimitLabel(), 1440, 2040, QStringLiteral("L5")},
        {puzzle.moveLimitSuffix(), 1800, 2040, QStringLiteral("手以下で")},
        {puzzle.enteredCaption(), 600, 2760, QStringLiteral("入力した式")},
        {puzzle.enteredLabel(), 1680, 2760, QStringLiteral("式")},
        {puzzle.levelCaption(), 5280, 360, QStringLiteral("現在のレベル")},
        {puzzle.levelLabel(), 6720, 360, QStringLiteral("No.")},
        {puzzle.chooserCaption(), 5760, 2160, QStringLiteral("No. 選択")},
        {puzzle.problemChooser(), 6480, 2100, QString()},
        {puzzle.judgeButton(), 2400, 3360, QStringLiteral("判定する")},
        {puzzle.retryButton(), 4080, 3360, QStringLiteral("やり直す")},
        {puzzle.quitButton(), 5880, 3360, QStringLiteral("やめる")},
        {puzzle.diagnosticLabel(), 720, 4920, QStringLiteral("kyu= 0")},
    };
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        // 1320/15 = 88 and 600/15 = 40 for the problem number label.
        EXPECT_EQ(p.control->pos(), QPoint(p.left / 15, p.top / 15));
        if (auto* label = qobject_cast<QLabel*>(p.control)) {
            EXPECT_EQ(label->text(), p.caption);
        }
        if (auto* button = qobject_cast<QPushButton*>(p.control)) {
            EXPECT_EQ(button->text(), p.caption);
            // Every button is 73 by 33 pixels.
            EXPECT_EQ(button->size(), QSize(73, 33));
        }
    }
    EXPECT_EQ(puzzle.problemChooser()->size(), QSize(81, 20));
    EXPECT_EQ(puzzle.clearLevelAction()->text(), QStringLiteral("レベルのクリア"));
    // The diagnostic label lies below the visible part of the window.
    EXPECT_GE(puzzle.diagnosticLabel()->y(), puzzle.client()->height());

    // Colours on the screen: the window's back, the values' back, the grade's letters.
    const QImage image = puzzle.client()->grab().toImage();
    // Pixel (5, 5) of the client area shows the window's background.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0xC0, 0xC0, 0xFF));
    // One pixel inside the move-limit label, where its value background shows.
    const QPoint inValue = puzzle.moveLimitLabel()->geometry().topLeft() + QPoint(1, 1);
    EXPECT_EQ(image.pixelColor(inValue), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(puzzle.gradeLabel()->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    EXPECT_EQ(puzzle.levelLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The label is scanned for any strongly red pixel rather than an exact 0xC0,0,0, since drawn
    // glyph edges blend with the background.
    bool darkRed = false;
    const QImage grade = puzzle.gradeLabel()->grab().toImage();
    for (int y = 0; y < grade.height(); ++y) {
        for (int x = 0; x < grade.width(); ++x) {
            const QColor c = grade.pixelColor(x, y);
            darkRed = darkRed || (c.red() > 0x80 && c.green() < 0x40 && c.blue() < 0x40);
        }
    }
    EXPECT_TRUE(darkRed) << "the grade is written in dark red";
}

TEST_F(ChallengeTest, TheWindowOpensAtLinesThirteenAndFourteenAndStoresItsPlaceThere) {
    // Stored in units of 15 per pixel, so " 1500" and " 1200" open the window at (100, 80).
    window().settings().line(settings_line::kChallengeLeft) = " 1500";
    window().settings().line(settings_line::kChallengeTop) = " 1200";
    QPoint opened;
    runChallenge({[&] {
        opened = puzzle()->pos();
        // After the move, the quit stores 130×15 = 1950 and 90×15 = 1350, each with a leading
        // space.
        puzzle()->move(130, 90);
    }});
    EXPECT_EQ(opened, QPoint(100, 80));
    EXPECT_EQ(window().settings().line(settings_line::kChallengeLeft), " 1950");
    EXPECT_EQ(window().settings().line(settings_line::kChallengeTop), " 1350");
    // The fixture ended the run with "やめる", which also destroys the challenge window.
    EXPECT_EQ(puzzle(), nullptr) << "the window goes when it closes";
    EXPECT_EQ(window().cube().live, solvedCube());
    EXPECT_EQ(window().modeLabel()->text(), QStringLiteral("手動モード"));
    for (QWidget* button : fourButtons()) EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(window().challengeAction()->isEnabled());
    EXPECT_EQ(window().runningMode(), RunningMode::None);
}

// Closing the challenge window while a formula of the history window runs
// inside the wait: the formula ends first, then the cube is reset.
TEST_F(ChallengeTest, ClosingDuringAFormulaResetsTheCubeAfterTheFormula) {
    // A 1 ms animation delay lets the formula advance through the event loop, where the queued
    // close can arrive mid-formula.
    window().flags().animDelayMs = 1;
    bool closed = false;
    window().setFormulaObserver([&](const std::string&) {
        // Quiet formulas, such as the posing set-up, are skipped. The close is tied once to the
        // first formula shown to the player.
        if (closed || window().flags().quietMode) return;
        closed = true;
        // Deferred through a zero timer, so the close runs from the event loop while the formula
        // is still animating.
        QTimer::singleShot(0, &window(), [this] { puzzle()->close(); });
    });
    runChallenge({[&] { window().runFormula(std::string("R+U+F+R+U+F+")); }});
    EXPECT_TRUE(closed);
    // The cube ends solved: the reset came after the formula's last turn.
    EXPECT_EQ(window().cube().live, solvedCube());
    EXPECT_EQ(window().runningMode(), RunningMode::None);
}

// ---------------------------------------------------------------------------
// The settings file's level.

TEST(ChallengeLevelFromSettings, ALevelOutsideZeroToFifteenIsClamped) {
    const struct {
        const char* line12;
        int level;
    } kCases[] = {{" 7", 7}, {" 99", 15}, {"-4", 0}, {"", 0}, {" 15", 15}, {" 32767", 15}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line12);
        QTemporaryDir folder;
        {
            std::ofstream out(folder.filePath(QStringLiteral("TK222.INI")).toStdString(),
                              std::ios::binary);
            for (int line = 1; line <= 14; ++line) {
                out << (line == 12 ? c.line12 : " 0") << "\r\n";
            }
        }
        // The window reads TK222.INI from the folder given to its constructor.
        MainWindow main(folder.path().toStdString());
        EXPECT_EQ(main.challenge().session().level, c.level);
    }
}

}  // namespace
}  // namespace tekora
