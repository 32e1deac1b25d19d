// The case trainer on the real main window: cases posed on its cube, answered
// by its own controls and the history window's box, timed on a clock the test
// moves, and found afterwards in the practice store's file.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>
#include <variant>

#include "cases/case_algorithms.h"
#include "cases/case_fixture.h"
#include "display/drawing_surface.h"
#include "model/formula_interpreter.h"
#include "model/formula_text.h"
#include "practice/practice_store.h"
#include "solver/guided_solve.h"
#include "ui/case_chooser.h"
#include "ui/case_drill_run.h"
#include "ui/case_trainer_preferences.h"
#include "ui/case_trainer_window.h"
#include "ui/history_window.h"
#include "ui/key_presses.h"
#include "ui/main_window_fixture.h"
#include "ui/pictures/case_picture.h"
#include "ui/practice_fixture.h"

namespace tekora::testing {
namespace {

using cases::CaseSet;

// Each value is one thing the test does to the windows; only Wait leaves the widgets alone and
// changes nothing but the test's clock.
enum class Act {
    Next,        // "次"
    Wait,        // the clock moves on by `ms`
    FaceButton,  // the main window's "R ＋" button
    Undo,        // "１手戻す"
    Rotate,      // a whole-cube turn, and back
    Hint,        // "ヒント"
    Answer,      // the offered algorithm, with its top-layer turns, on the keyboard
    TypeAnswer,  // the same typed into the history window, as one formula
    Abandon,     // "やめる"
};

// One scripted action. `ms` is read only by Act::Wait, and every other act ignores it.
struct Step {
    Act act;
    std::int64_t ms = 0;
};

// What a learner types for the case on the cube: back to the way the case is
// held, the top layer turned to the algorithm's angle, the first offered
// algorithm, and the last top-layer turn, found by turning them on a copy.
std::string answerFor(const CaseDrillRun& run, const Stickers& onCube) {
    // Strips the scramble off the front of the set-up formula to leave the whole-cube hold, then
    // undoes that hold. It then tries the 16 pairs of top-layer turns before and after the case's
    // first algorithm on a copy of the stickers, and returns the first formula that reaches the
    // set's goal. The outer loop is `before`, so for example before=1 is tried only after every
    // `last` with before=0.
    const cases::Case& c = *run.posedCase();
    // The set-up formula must begin with the posed scramble; whatever follows it is the hold, and
    // the hold is empty when the case is held as posed.
    const std::string hold = run.setUpFormula().substr(run.posed().scramble.size());
    const std::string back = hold.empty() ? "" : invertFormula(hold);
    for (int before = 0; before < 4; ++before) {
        for (int last = 0; last < 4; ++last) {
            const std::string formula =
                back + upTurns(before) + c.algorithms.front() + upTurns(last);
            if (goalWithFirstLayerDown(c.set, after(onCube, formula))) return formula;
        }
    }
    // The failure is non-fatal, so the caller carries on with an empty formula: no keys are
    // pressed and nothing is typed, and the later expectations report the damage.
    ADD_FAILURE() << "no answer for " << c.id << " posed as " << run.setUpFormula();
    return {};
}

// Each test gets the real main window with a clock the test owns, a fixed date and seed, the
// trainer window already open and the history window shown.
class CaseDrillTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The window reads time only from `clockMs_`, so recorded times are exact sums of the Wait
        // steps and never depend on how fast the test runs.
        window().setMillisecondsClock([this] { return clockMs_; });
        // A fixed date lets the flow test compare `dateMs` exactly.
        run().setDateClock([] { return std::int64_t{1'700'000'000'000}; });
        // A fixed seed makes every run pose the same cases at the same angles.
        run().setSeed(2222);
        run().openWindow();
        // A fatal assertion in SetUp ends the test before `trainer()` could dereference a null
        // window.
        ASSERT_NE(run().window(), nullptr);
        // `type()` uses the history window's edit box and enter button, so that window has to be
        // shown.
        window().history().show();
    }

    CaseDrillRun& run() { return linkedPractice(window()).caseDrill(); }
    CaseTrainerWindow& trainer() { return *run().window(); }

    // Clicks the box of one shape in one set. A click toggles, so choosing the same shape twice
    // would unchoose it.
    void choose(CaseSet set, const char* shape) {
        QCheckBox* box = trainer().chooser()->shapeBox(set, shape);
        ASSERT_NE(box, nullptr) << shape;
        box->click();
    }

    // Enters the whole formula at once through the history window, which the trainer answers with
    // no timed attempt.
    void type(const std::string& formula) {
        HistoryWindow& history = window().history().window();
        history.formulaEdit()->setText(QString::fromStdString(formula));
        history.enterButton()->click();
    }

    void act(const Step& step) {
        switch (step.act) {
            case Act::Next:
                trainer().nextButton()->click();
                break;
            case Act::Wait:
                // Only the clock moves; no events are processed and no widget is touched.
                clockMs_ += step.ms;
                break;
            case Act::FaceButton:
                window().rightTurnButton(0)->click();
                break;
            case Act::Undo:
                window().undoButton()->click();
                break;
            // Turning Y+ then Y- leaves the stickers as they were but still reaches the window as
            // whole-cube turns, which count as recognition time and do not start the solve clock.
            case Act::Rotate:
                window().runFormula(std::string("Y+"));
                window().runFormula(std::string("Y-"));
                break;
            case Act::Hint:
                trainer().hintButton()->click();
                break;
            case Act::Answer: {
                // On the keyboard, a move a key, as a learner answers.
                const std::vector<KeyPress> keys = keyPressesFor(
                    answerFor(run(), window().cube().live.stickers), HalfTurns::CtrlKey);
                // The formula the keys spell is kept rather than `answerFor`'s text, because the
                // flow test matches it against the recorded moves.
                lastAnswer_ = formulaOf(keys);
                for (const KeyPress& key : keys) press(window(), key);
                break;
            }
            case Act::TypeAnswer:
                lastAnswer_ = answerFor(run(), window().cube().live.stickers);
                type(lastAnswer_);
                break;
            case Act::Abandon:
                trainer().abandonButton()->click();
                break;
        }
    }

    // Reopens the practice store from the folder's file, so the check sees what was written to
    // disk and not any state held in memory.
    std::vector<practice::CaseAttemptRecord> attemptsInFile() {
        practice::OpenedStore opened =
            practice::openPracticeStore(practice::practiceStorePath(folder_.path().toStdString()));
        EXPECT_TRUE(std::holds_alternative<practice::open_result::Opened>(opened.result));
        return opened.store.caseAttempts().value;
    }

    // The starting value is arbitrary; only the differences made by Wait steps appear in the
    // results.
    std::int64_t clockMs_ = 1'000'000;
    std::string lastAnswer_;
};

// One scripted flow with its expected outcome. The time, recognition and hint fields are checked
// only when `recorded` is true.
struct FlowCase {
    const char* name;
    std::vector<Step> steps;
    bool recorded;
    std::int64_t timeMs = 0;
    std::int64_t recognitionMs = 0;
    bool hint = false;
};

class CaseDrillFlow : public CaseDrillTest, public ::testing::WithParamInterface<FlowCase> {};

// Only CLL Sune is chosen, so every Next must pose a Sune case. After each Next the move count
// must be blank, because the set-up is not counted, and the case must not be named yet.
TEST_P(CaseDrillFlow, RecordsTheAttemptAtTheCasePosed) {
    const FlowCase& c = GetParam();
    choose(CaseSet::Cll, "Sune");
    for (const Step& step : c.steps) {
        act(step);
        if (step.act == Act::Next) {
            ASSERT_NE(run().posedCase(), nullptr);
            EXPECT_EQ(run().posedCase()->shape, "Sune");
            EXPECT_EQ(window().runningMode(), RunningMode::CaseDrill);
            EXPECT_EQ(window().moveCountLabel()->text(), QString()) << "the set-up was counted";
            EXPECT_EQ(trainer().caseLabel()->text(), QStringLiteral("？"))
                << "the case was named before it was recognised";
        }
    }
    // Whether the flow ends in an answer or in abandoning, the window must be out of the drill
    // mode.
    EXPECT_EQ(window().runningMode(), RunningMode::None);
    const std::vector<practice::CaseAttemptRecord> attempts = attemptsInFile();
    if (!c.recorded) {
        EXPECT_TRUE(attempts.empty());
        if (c.steps.back().act == Act::TypeAnswer) {
            EXPECT_EQ(trainer().resultLabel()->text(),
                      QStringLiteral("式をまとめて入力したため、記録しません"));
        }
        return;
    }
    ASSERT_EQ(attempts.size(), 1u);
    const practice::CaseAttemptRecord& attempt = attempts.front();
    EXPECT_EQ(attempt.caseId, run().posedCase()->id);
    EXPECT_EQ(attempt.timeMs, c.timeMs);
    EXPECT_EQ(attempt.recognitionMs, c.recognitionMs);
    EXPECT_EQ(attempt.hintShown, c.hint);
    EXPECT_EQ(attempt.scramble, run().setUpFormula());
    // The recorded moves may begin with earlier turns, such as a face turn and its undo, so only
    // the ending is compared.
    EXPECT_TRUE(attempt.moves.ends_with(lastAnswer_)) << attempt.moves;
    EXPECT_EQ(attempt.dateMs, 1'700'000'000'000);
    EXPECT_EQ(trainer().caseLabel()->text(), QString::fromStdString(run().posedCase()->name));
    EXPECT_EQ(trainer().clockLabel()->text(), caseTimeText(c.timeMs));
}

// Recognition runs from Next to the first face turn, and time runs from there to the goal.
// TurnedUndone: 800 recognition, then 500+700=1200. Rotations: 300+400=700 recognition, because Y
// turns do not start the timer, then 600. Answered at once: 1200 and 0, since the keys are pressed
// without the clock moving. A second Next starts afresh, giving 250 and 0. After Abandon, later
// turns record nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseDrillFlow,
    ::testing::Values(
        FlowCase{"AnsweredAtOnce", {{Act::Next}, {Act::Wait, 1200}, {Act::Answer}}, true, 0, 1200},
        FlowCase{"TurnedUndoneAndAnswered",
                 {{Act::Next},
                  {Act::Wait, 800},
                  {Act::FaceButton},
                  {Act::Wait, 500},
                  {Act::Undo},
                  {Act::Wait, 700},
                  {Act::Answer}},
                 true,
                 1200,
                 800},
        FlowCase{"RotationsAreRecognition",
                 {{Act::Next},
                  {Act::Wait, 300},
                  {Act::Rotate},
                  {Act::Wait, 400},
                  {Act::FaceButton},
                  {Act::Undo},
                  {Act::Wait, 600},
                  {Act::Answer}},
                 true,
                 600,
                 700},
        FlowCase{"HintRecorded",
                 {{Act::Next}, {Act::Wait, 900}, {Act::Hint}, {Act::Answer}},
                 true,
                 0,
                 900,
                 true},
        FlowCase{"Abandoned",
                 {{Act::Next}, {Act::FaceButton}, {Act::Abandon}, {Act::Undo}, {Act::Answer}},
                 false},
        FlowCase{"TypedAsOneFormulaIsNoTimedAttempt",
                 {{Act::Next}, {Act::Wait, 900}, {Act::TypeAnswer}},
                 false},
        FlowCase{"PosedAgainMidAttempt",
                 {{Act::Next},
                  {Act::FaceButton},
                  {Act::Wait, 500},
                  {Act::Next},
                  {Act::Wait, 250},
                  {Act::Answer}},
                 true,
                 0,
                 250}),
    [](const auto& info) { return std::string(info.param.name); });

// Every set, held at random too: the cube shows the case claimed, and the
// case's offered algorithm reaches the set's goal and records the attempt.
TEST_F(CaseDrillTest, EverySetPosesItsCaseAndRecognisesItsGoal) {
    // Counts every attempt that must reach the file: 2 passes × every set × 6 attempts.
    std::size_t expected = 0;
    for (const bool held : {false, true}) {
        // When the cube is held at random its orientation is arbitrary, so the direct check of the
        // case index against the cube is made only when it is not held.
        trainer().colourNeutralBox()->setChecked(held);
        for (const CaseSet set : cases::kCaseSets) {
            SCOPED_TRACE(std::string(cases::caseSetName(set)) + (held ? " held at random" : ""));
            // Clearing the choice first means the set box's click leaves only this set's cases to
            // be posed.
            trainer().chooser()->setChosenCaseIds({});
            trainer().chooser()->setBox(set)->click();
            for (int attempt = 0; attempt < 6; ++attempt) {
                act({Act::Next});
                const Stickers& cube = window().cube().live.stickers;
                if (!held) {
                    EXPECT_EQ(cases::caseIndexOf(set, cube), run().posed().caseIndex);
                    EXPECT_FALSE(cases::reachedGoal(set, cube));
                }
                act({Act::Answer});
                // The attempt has to end the moment the answer reaches the goal. The assertion is
                // fatal because a still-running attempt would make the next Next pose afresh in
                // the middle of it.
                ASSERT_FALSE(run().attemptRunning()) << "the goal went unseen: " << lastAnswer_;
                ++expected;
                ASSERT_TRUE(run().lastRecorded());
                EXPECT_EQ(run().lastRecorded()->caseId, run().posedCase()->id);
            }
        }
    }
    EXPECT_EQ(attemptsInFile().size(), expected);
}

TEST_F(CaseDrillTest, AnAttemptHoldsTheWindowLikeAMode) {
    // These menu items and buttons must be disabled while an attempt runs, as they are in any
    // other mode, and enabled again once it ends.
    const std::vector<QAction*> lockedItems{window().supportAction(), window().challengeAction(),
                                            window().shortestSolutionAction(),
                                            window().loadAction(), window().colourEntryAction()};
    const std::vector<QWidget*> lockedControls{window().autoSolveButton(),
                                               window().scrambleButton(), window().resetButton()};
    const auto expectLocked = [&](bool locked) {
        for (QAction* item : lockedItems)
            EXPECT_EQ(item->isEnabled(), !locked) << item->text().toStdString();
        for (QWidget* control : lockedControls) {
            EXPECT_EQ(control->isEnabled(), !locked) << control->objectName().toStdString();
        }
        // Next stays usable during an attempt, so a case can be posed again; Abandon is enabled
        // only during one.
        EXPECT_TRUE(trainer().nextButton()->isEnabled());
        EXPECT_EQ(trainer().abandonButton()->isEnabled(), locked);
    };
    trainer().chooser()->setBox(CaseSet::OrtegaOll)->click();
    expectLocked(false);
    act({Act::Next});
    expectLocked(true);
    act({Act::Answer});
    expectLocked(false);

    // While another mode holds the window, Next is disabled, and calling `next()` directly neither
    // leaves that mode nor starts an attempt.
    ASSERT_TRUE(window().beginMode(RunningMode::Practice));
    EXPECT_FALSE(trainer().nextButton()->isEnabled());
    run().next();
    EXPECT_EQ(window().runningMode(), RunningMode::Practice);
    EXPECT_FALSE(run().attemptRunning());
    // Ending the other mode must enable Next again.
    window().endMode();
    EXPECT_TRUE(trainer().nextButton()->isEnabled());
}

// The answer keyed in the trainer's own window turns the main window's cube.
TEST_F(CaseDrillTest, TheCubesKeysWorkFromTheTrainer) {
    choose(CaseSet::Cll, "Sune");
    // The trainer must be the active window, so that the key presses below go to it rather than to
    // the main window.
    trainer().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&trainer()));
    // Space is "次", once: the case posed stays.
    int nexts = 0;
    // Counts how many times Next is requested, to catch Space being handled twice.
    QObject::connect(&trainer(), &CaseTrainerWindow::nextRequested, [&] { ++nexts; });
    press(trainer(), {Qt::Key_Space, Qt::NoModifier});
    ASSERT_TRUE(run().attemptRunning());
    const std::string posed = run().setUpFormula();
    // The wait lets any queued events run. The set-up must still be the one posed first, or a
    // second Next would have posed a new case.
    QTest::qWait(250);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(run().setUpFormula(), posed);
    const std::string answer = answerFor(run(), window().cube().live.stickers);
    for (const KeyPress& key : keyPressesFor(answer, HalfTurns::CtrlKey)) {
        press(trainer(), key);
    }
    // On failure, the undo trail shows which turns actually reached the cube.
    EXPECT_FALSE(run().attemptRunning()) << answer << " turned " << window().turnRecord().undoTrail;
    EXPECT_EQ(attemptsInFile().size(), 1u);
}

TEST_F(CaseDrillTest, NothingChosenPosesNothing) {
    act({Act::Next});
    EXPECT_EQ(window().runningMode(), RunningMode::None);
    EXPECT_EQ(run().posedCase(), nullptr);
    // With nothing chosen, the status label must explain why no case was posed.
    EXPECT_FALSE(trainer().statusLabel()->text().isEmpty());
}

TEST_F(CaseDrillTest, ClosingMidAttemptRecordsNothingAndKeepsTheChoices) {
    choose(CaseSet::Eg1, "Pi");
    trainer().weakCasesBox()->setChecked(true);
    trainer().colourNeutralBox()->setChecked(true);
    const std::vector<std::string> chosen = trainer().chooser()->chosenCaseIds();
    // Choosing EG-1's Pi shape gives exactly six case ids.
    ASSERT_EQ(chosen.size(), 6u);
    act({Act::Next});
    act({Act::FaceButton});
    trainer().setPlacement(QRect(150, 80, 900, 640));
    const QRect placed = trainer().placement();
    // Closing while an attempt runs must quit exactly once, end the attempt without recording it,
    // and save the choices.
    window().close();
    EXPECT_EQ(quits_, 1);
    EXPECT_FALSE(run().attemptRunning());
    EXPECT_TRUE(attemptsInFile().empty());
    const CaseTrainerPreferences kept = readCaseTrainerPreferences(folder_.path().toStdString());
    EXPECT_EQ(kept.chosenCaseIds, chosen);
    EXPECT_TRUE(kept.weakCasesOften);
    EXPECT_TRUE(kept.colourNeutral);
    ASSERT_TRUE(kept.placement);
    EXPECT_EQ(*kept.placement, placed);

    // The next run opens the window lazily, with the same choice.
    window_.reset();
    window_ = std::make_unique<MainWindow>(folder_.path().toStdString());
    window_->setQuitFunction([] {});
    // The trainer must not exist until its menu item is triggered.
    EXPECT_EQ(window_->practice().feature(), nullptr) << "the trainer was loaded at start-up";
    window_->practice().caseTrainerMenuItem()->trigger();
    CaseDrillRun& again = linkedPractice(*window_).caseDrill();
    ASSERT_NE(again.window(), nullptr);
    EXPECT_EQ(again.window()->chooser()->chosenCaseIds(), chosen);
    EXPECT_TRUE(again.window()->colourNeutralBox()->isChecked());
}

// A history in the store: Sune 1 five times slower than the other Sune cases.
class CaseHistoryTest : public MainWindowFixture {
  protected:
    // Seeds the store with CLL Sune history. The first Sune case gets six times of 3000, 2000,
    // 4000, 1000, 5000 and 6000 ms with recognition times of 400 to 900 ms; each other Sune case
    // gets five attempts of 800 ms with 200 ms recognition.
    void SetUp() override {
        MainWindowFixture::SetUp();
        practice::OpenedStore opened =
            practice::openPracticeStore(practice::practiceStorePath(folder_.path().toStdString()));
        for (const cases::Case& c : cases::casesOf(CaseSet::Cll)) {
            if (c.shape != "Sune") continue;
            // Keeps the Sune cases in the order `casesOf` gives them, and the tests below rely on
            // that order for row positions.
            sune_.push_back(&c);
        }
        const std::vector<std::int64_t> slow{3000, 2000, 4000, 1000, 5000, 6000};
        for (std::size_t i = 0; i < slow.size(); ++i) {
            // Recognition grows by 100 ms an attempt: 400, 500, …, 900.
            record(sune_[0]->id, slow[i], 400 + 100 * static_cast<std::int64_t>(i), opened.store);
        }
        for (std::size_t k = 1; k < sune_.size(); ++k) {
            for (int i = 0; i < 5; ++i) record(sune_[k]->id, 800, 200, opened.store);
        }
    }

    static void record(const std::string& id, std::int64_t ms, std::int64_t recognitionMs,
                       practice::PracticeStore& store) {
        practice::CaseAttemptRecord attempt;
        attempt.caseId = id;
        attempt.timeMs = ms;
        attempt.recognitionMs = recognitionMs;
        // The date is fixed so that the stored attempts have a known date.
        attempt.dateMs = 1'600'000'000'000;
        // Each record must change the store, or the seeded history would be incomplete.
        ASSERT_TRUE(practice::changed(store.recordCaseAttempt(attempt).status));
    }

    CaseDrillRun& run() { return linkedPractice(window()).caseDrill(); }
    CaseTrainerWindow& trainer() { return *run().window(); }

    std::vector<const cases::Case*> sune_;
};

TEST_F(CaseHistoryTest, TheStatisticsShowWhatTheStoreHolds) {
    run().openWindow();
    trainer().chooser()->shapeBox(CaseSet::Cll, "Sune")->click();
    const QTableWidget& table = *trainer().statisticsTable();
    // Six rows, one for each Sune case in CLL.
    ASSERT_EQ(table.rowCount(), 6);
    const auto cell = [&](int row, int column) { return table.item(row, column)->text(); };
    EXPECT_TRUE(cell(0, 0).endsWith(QStringLiteral("Sune 1"))) << cell(0, 0).toStdString();
    EXPECT_EQ(cell(0, 1), QStringLiteral("6"));
    // Column 2 is the mean of all six times, 21000/6 = 3500 ms, and column 3 is the best time,
    // 1000 ms.
    EXPECT_EQ(cell(0, 2), QStringLiteral("3.50"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("1.00"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("0.65"));  // recognition: 400..900
    // The last five times in recorded order; the first, 3000 ms, falls out.
    EXPECT_EQ(cell(0, 5), QStringLiteral("2.00 4.00 1.00 5.00 6.00"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("5"));
    // The other cases: five attempts averaging 800 ms.
    EXPECT_EQ(cell(1, 2), QStringLiteral("0.80"));
}

TEST_F(CaseHistoryTest, WeakCasesComeAsOftenAsTheyAreSlow) {
    run().setSeed(77);
    run().openWindow();
    trainer().chooser()->shapeBox(CaseSet::Cll, "Sune")->click();
    // Sune 1's last five average 3.6 s, the others 0.8 s: 3.6 / (3.6 + 5 x 0.8) of the draws.
    const auto shareOfSune1 = [&](bool weak) {
        trainer().weakCasesBox()->setChecked(weak);
        constexpr int kDraws = 400;
        int first = 0;
        for (int i = 0; i < kDraws; ++i) {
            // Each `next()` poses a fresh case even while the previous attempt is still running,
            // so 400 calls give 400 draws.
            run().next();
            if (run().posedCase() == sune_[0]) ++first;
        }
        // Ends the last draw's attempt so the next pass starts with none running.
        run().abandon();
        return static_cast<double>(first) / kDraws;
    };
    EXPECT_NEAR(shareOfSune1(true), 3.6 / 7.6, 0.07);
    EXPECT_NEAR(shareOfSune1(false), 1.0 / 6, 0.05);
}

TEST_F(CaseHistoryTest, AnOwnFormulaIsKeptOnlyWhenItSolvesTheCase) {
    run().openWindow();
    trainer().chooser()->shapeBox(CaseSet::Cll, "Sune")->click();
    // Row 2 is the third Sune case, because the rows follow the order kept in `sune_`.
    trainer().statisticsTable()->setCurrentCell(2, 0);
    const cases::Case& third = *sune_[2];
    ASSERT_EQ(trainer().formulaCase(), &third);

    // Refused, with the reason in the window's words: a formula of another
    // case, one started at another angle, one that is no formula.
    const std::vector<std::pair<std::string, QString>> refused{
        {sune_[0]->algorithms.front(), QStringLiteral("このケースが解けません")},
        {"U+" + third.algorithms.front(), QStringLiteral("このケースが解けません")},
        {"R+Q+", QStringLiteral("2 手目は手ではありません")},
        {"", QStringLiteral("手順が空です")},
    };
    for (const auto& [wrong, reason] : refused) {
        trainer().formulaEdit()->setText(QString::fromStdString(wrong));
        trainer().saveFormulaButton()->click();
        const QString message = trainer().formulaMessageLabel()->text();
        EXPECT_TRUE(message.startsWith(QStringLiteral("登録できません")) &&
                    message.contains(reason))
            << wrong << ": " << message.toStdString();
    }
    // None of the refused formulas may be kept as the case's own formula.
    EXPECT_TRUE(trainer().ownFormula(third.id) == std::nullopt);
    // Accepted: an algorithm of the case with a top-layer turn at its end,
    // which the check must see through, kept in the file for the next run.
    const std::string own = third.algorithms.back() + "U+";
    trainer().formulaEdit()->setText(QString::fromStdString(own));
    trainer().saveFormulaButton()->click();
    EXPECT_EQ(trainer().formulaMessageLabel()->text(), QStringLiteral("登録しました。"));
    const std::string kept = own;
    // Reads the file afresh to confirm the formula was saved there and not only shown in the
    // window.
    practice::OpenedStore reopened =
        practice::openPracticeStore(practice::practiceStorePath(folder_.path().toStdString()));
    const auto formulas = reopened.store.caseFormulas().value;
    ASSERT_EQ(formulas.size(), 1u);
    EXPECT_EQ(formulas.front().caseId, third.id);
    EXPECT_EQ(formulas.front().formula, kept);

    // The hint offers it first.
    trainer().showHint(third, 0);
    EXPECT_TRUE(trainer().hintLabel()->text().contains(QString::fromStdString(kept)));
    EXPECT_TRUE(trainer().hintLabel()->text().startsWith(QStringLiteral("自分の手順")));

    trainer().removeFormulaButton()->click();
    // The check goes through the store opened before the removal, so that store must report the
    // removal.
    EXPECT_TRUE(reopened.store.caseFormulas().value.empty());
}

// At the trainer's standard size (918 x 748 pixels on a large screen) and as
// narrow as it opens on a screen 1366 pixels wide, the hint of every case
// shows whole (the turn that brings the case to its angle and every
// algorithm, a line each), and showing it moves nothing below it.
TEST_F(CaseDrillTest, EveryCasesHintShowsWhole) {
    // 774 is the narrowest width the trainer opens at on a 1366-pixel screen.
    for (const QSize size : {QSize(918, 748), QSize(774, 748)}) {
        SCOPED_TRACE(size.width());
        trainer().resize(size);
        // Clears any attempt so that the layout measured matches the one the hint is shown in.
        trainer().clearAttempt();
        // Lets the resize settle into the layout before the table's top is measured.
        QCoreApplication::processEvents();
        // The table's top is taken before any hint is shown, so any shift caused by a hint shows
        // up below.
        const int tableTop = trainer().statisticsTable()->mapTo(&trainer(), QPoint()).y();
        for (const CaseSet set : cases::kCaseSets) {
            for (const cases::Case& c : cases::casesOf(set)) {
                // Angle 1 means the hint always includes its opening top-layer turn line.
                trainer().showHint(c, 1);
                QCoreApplication::processEvents();
                QLabel* hint = trainer().hintLabel();
                const QSize needed = hint->sizeHint();
                // The hint's label must be at least as large as its own size hint, so no line is
                // cut off, and it must lie inside the window.
                ASSERT_GE(hint->height(), needed.height()) << c.id << " " << c.name;
                ASSERT_GE(hint->width(), needed.width()) << c.id << " " << c.name;
                const QRect shown(hint->mapTo(&trainer(), QPoint()), hint->size());
                ASSERT_TRUE(QRect(QPoint(), trainer().size()).contains(shown)) << c.id;
                ASSERT_EQ(trainer().statisticsTable()->mapTo(&trainer(), QPoint()).y(), tableTop)
                    << c.id;
            }
        }
    }
}

// The hint names the top-layer turn that brings the case, as posed, to the
// angle of the algorithm shown: turned on the posed cube by the interpreter,
// it and the algorithm reach the goal (with a last top-layer turn at most).
// Each set, each case, posed a quarter turn either way and a half turn.
TEST(CaseTrainerHint, ItsTopLayerTurnBringsTheCaseToTheAlgorithmsAngle) {
    practice::PracticeStore store;
    // A trainer window on an empty store with no parent, enough to produce hint text without the
    // main window.
    CaseTrainerWindow trainer(store, nullptr);
    for (const CaseSet set : cases::kCaseSets) {
        // A drill with a fixed seed, so the angles each case is posed at can be reproduced.
        cases::CaseDrill drill(set, 7);
        const auto& all = cases::casesOf(set);
        for (std::size_t index = 0; index < all.size(); ++index) {
            std::set<int> angles;
            // Poses the case up to 200 times to see three different non-zero angles. Angle 0 is
            // skipped because its hint has no opening turn.
            for (int tries = 0; tries < 200 && angles.size() < 3; ++tries) {
                const cases::PosedCase posed = drill.pose(index);
                // `insert().second` is false when the angle has already been seen, so each angle
                // is checked only once.
                if (posed.topLayerTurn == 0 || !angles.insert(posed.topLayerTurn).second) continue;
                const cases::Case& c = all[index];
                SCOPED_TRACE(c.id + " posed " + std::to_string(posed.topLayerTurn) +
                             " quarter turns on");
                trainer.showHint(c, posed.topLayerTurn);
                const QStringList lines = trainer.hintLabel()->text().split(QLatin1Char('\n'));
                ASSERT_GE(lines.size(), 2);
                ASSERT_TRUE(lines[0].startsWith(QStringLiteral("はじめに ")))
                    << lines[0].toStdString();
                // The turn is the last space-separated word of the first line.
                const std::string first = lines[0].section(QLatin1Char(' '), -1).toStdString();
                const std::string algorithm =
                    lines[1].section(QStringLiteral("   ("), 0, 0).toStdString();
                EXPECT_EQ(algorithm, c.algorithms.front());
                // The interpreter turns the posed stickers; a final top-layer turn is allowed
                // before the goal.
                EXPECT_TRUE(goalAfterSomeTopTurn(set, after(posed.stickers, first + algorithm)))
                    << "with " << first << " then " << algorithm;
            }
            // Within the 200 tries, every case must have been posed at three different non-zero
            // angles.
            EXPECT_EQ(angles.size(), 3u) << all[index].id;
        }
    }
}

TEST(CaseTrainerPreferencesFile, KeepsWhatMakesSenseLineByLine) {
    // The placement, the two flags and the ids; the text is one line for each of the four
    // placement numbers, one for each flag, then the ids separated by spaces.
    const CaseTrainerPreferences chosen{
        QRect(-20, 35, 800, 600), true, false, {"cll-0012-1302", "pbl-x"}};
    // A full set of preferences and an empty one must each survive writing and reading back
    // unchanged.
    EXPECT_EQ(parseCaseTrainerPreferences(caseTrainerPreferencesText(chosen)), chosen);
    EXPECT_EQ(parseCaseTrainerPreferences(caseTrainerPreferencesText({})),
              CaseTrainerPreferences{});
    // Hand-edited texts. Blank placement lines give no placement, CR LF line ends are accepted,
    // "1" reads as true, "yes" and "0" read as false, and ids are split on runs of spaces with the
    // spaces at the ends dropped.
    const std::vector<std::pair<const char*, CaseTrainerPreferences>> edited{
        {"", {}},
        {"\r\n\r\n\r\n\r\n1\r\n1\r\n  a  b \r\n", {std::nullopt, true, true, {"a", "b"}}},
        {"10\n20\n300\n200\nyes\n0\n", {QRect(10, 20, 300, 200), false, false, {}}},
    };
    for (const auto& [text, expected] : edited) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseCaseTrainerPreferences(text), expected);
    }
}

// The picture: each sticker of the top view where a case sheet shows it.
TEST(CasePicture, PutsEveryStickerOfTheTopViewInItsPlace) {
    cases::TopView view;
    view.top = {colorW, colorR, colorB, colorO};
    view.front = {colorG, colorY};
    view.right = {colorR, colorW};
    view.back = {colorB, colorO};
    view.left = {colorY, colorG};
    // At size 100, points 35 and 65 fall in the top face's four quarters, and points 6 and 94 fall
    // in the side strips around it.
    constexpr int kSize = 100;
    const QImage picture = pictures::renderCasePicture(view, kSize);
    // The alpha bits are forced to fully opaque before the pixel is mapped to a colour code, so
    // transparency cannot change the colour found.
    const auto at = [&](int x, int y) { return toColorCode(picture.pixel(x, y) | 0xFF000000); };
    // The top face: back-left, back-right, front-left, front-right.
    EXPECT_EQ(at(35, 35), colorW);
    EXPECT_EQ(at(65, 35), colorR);
    EXPECT_EQ(at(35, 65), colorB);
    EXPECT_EQ(at(65, 65), colorO);
    // Each side read left to right as one looks at it.
    EXPECT_EQ(at(35, 94), colorG);  // front: left, right
    EXPECT_EQ(at(65, 94), colorY);
    EXPECT_EQ(at(94, 65), colorR);  // right: front, back
    EXPECT_EQ(at(94, 35), colorW);
    EXPECT_EQ(at(65, 6), colorB);  // back: its left is the picture's right
    EXPECT_EQ(at(35, 6), colorO);
    EXPECT_EQ(at(6, 35), colorY);  // left: back, front
    EXPECT_EQ(at(6, 65), colorG);
}

}  // namespace
}  // namespace tekora::testing
