// The practice window timing the learner's own cube, on the real main window:
// the space bar with a clock the test moves, typed times, a Stackmat heard
// through synthesized sound, the scramble's net, and the clock alone while a
// solve runs. Keys go through the application as the window system hands
// them in, so that what the timer takes is seen not to reach anything else.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <map>
#include <variant>

#include "model/cube_fixture.h"
#include "practice/practice_store.h"
#include "practice/stackmat_signal.h"
#include "solver/random_state_scramble.h"
#include "ui/inspection_tones.h"
#include "ui/main_window_fixture.h"
#include "ui/pictures/cube_net.h"
#include "ui/practice_fixture.h"
#include "ui/practice_preferences.h"
#include "ui/practice_run.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_window.h"
#include "ui/real_cube_timing.h"
#include "ui/stackmat_input.h"
#include "ui/timer_source_panel.h"

namespace tekora::testing {
namespace {

using practice::Penalty;
using practice::SolveSource;

// The seed given to the practice in SetUp, so that posedScramble can recompute the scrambles the
// practice is expected to pose.
constexpr std::uint64_t kSeed = 2222;
// A fixed value for the practice's date clock, so recorded solves never depend on the machine's
// calendar.
constexpr std::int64_t kDate = 1'700'000'000'000;

// The scrambles the practice poses with the test's seed, in order.
Scramble posedScramble(int index) {
    // A fresh scrambler from the same seed replays the sequence from its start. For example, index
    // 2 calls next() three times and returns the third scramble.
    RandomStateScrambler scrambler(kSeed);
    Scramble scramble = scrambler.next();
    for (int i = 0; i < index; ++i) scramble = scrambler.next();
    return scramble;
}

// Every time in these tests is exact because the main window's millisecond clock reads clockMs_.
// Only wait() and the Stackmat test move that value.
class OwnCubeTiming : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The clocks and the seed are set before openWindow, so whatever the window poses on
        // opening already comes from kSeed and the test clock.
        window().setMillisecondsClock([this] { return clockMs_; });
        run().setDateClock([] { return kDate; });
        run().setScrambleSeed(kSeed);
        run().openWindow();
        // ASSERT here ends the test if no window opened. The helpers below dereference
        // run().window() without checking it.
        ASSERT_NE(run().window(), nullptr);
    }
    // The window reads the test's clock to its end (the practice drops what
    // is under way as it closes): it goes before the clock does.
    void TearDown() override { window_.reset(); }

    // Each helper goes through linkedPractice, which aborts the whole program rather than return a
    // null practice.
    PracticeRun& run() { return linkedPractice(window()).practice(); }
    PracticeWindow& practiceWindow() { return *run().window(); }
    TimerSourcePanel& panel() { return *practiceWindow().timerPanel(); }
    // This is dereferenced unchecked, so it is valid only while the window's own-cube timing
    // exists.
    RealCubeTiming& timing() { return *run().ownCubeTiming(); }

    // As the user picks it in the window's chooser.
    void choose(SolveSource source) {
        // The chooser is found by object name. A missing chooser or source fails the test through
        // the ASSERTs instead of crashing.
        auto* box = panel().findChild<QComboBox*>(QStringLiteral("timerSource"));
        ASSERT_NE(box, nullptr);
        const int index = box->findData(static_cast<int>(source));
        ASSERT_GE(index, 0);
        // setCurrentIndex alone does not emit Qt's activated signal, which fires only for a user's
        // choice. The emit makes the handlers see this as a pick from the user.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    // A key as the window system hands it in: to the focus widget of the
    // window. True when something took it.
    bool key(QEvent::Type type, int code, QWidget* window = nullptr, bool autoRepeat = false) {
        QWidget* top = window != nullptr ? window : &practiceWindow();
        // Qt hands a key to the focus widget, so the event goes there and falls back to the window
        // itself when nothing has focus.
        QWidget* target = top->focusWidget() != nullptr ? top->focusWidget() : top;
        // Only Space carries text, as a real Space press does. Letters such as R are sent with
        // empty text.
        const QString text = code == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent event(type, code, Qt::NoModifier, text, autoRepeat);
        // sendEvent delivers at once through any event filters. isAccepted afterwards tells
        // whether some receiver kept the key.
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }
    // A press and its release with no clock movement between them.
    void tap(int code, QWidget* window = nullptr) {
        key(QEvent::KeyPress, code, window);
        key(QEvent::KeyRelease, code, window);
    }
    void wait(std::int64_t ms) {
        clockMs_ += ms;
        // The clock moves first and tick() then lets the timing read the new time. processEvents
        // then delivers the repaints and signals this queued before the test inspects the window.
        timing().tick();
        QCoreApplication::processEvents();
    }

    QColor clockColour() {
        return practiceWindow().clockLabel()->palette().color(QPalette::WindowText);
    }

    // Solves are read back from the store for the run's session, not from the window's model.
    std::vector<practice::Solve> recorded() {
        return run().store()->solves(run().sessionId()).value;
    }

    // The test clock's starting value. Expectations only ever use differences from it.
    std::int64_t clockMs_ = 1'000'000;
};

// --- The space bar ---------------------------------------------------------------

enum class Stop { SpaceInPracticeWindow, LetterInMainWindow, ClickOnClock };

class SpaceBarStops : public OwnCubeTiming, public ::testing::WithParamInterface<Stop> {};

TEST_P(SpaceBarStops, HoldReleaseAndAnyKeyRecordTheTimeAndTheKeyReachesNothingElse) {
    // With inspection off, the first release after a long enough hold starts the solve itself.
    practiceWindow().setInspectionEnabled(false);
    choose(SolveSource::SpaceBar);
    const Scramble first = posedScramble(0);
    EXPECT_EQ(run().ownCubeScramble()->notation, first.notation);
    const Stickers scrambled = stateAfter(first.formula).stickers;
    // Choosing the source poses scramble 0 and shows it on the main window's cube.
    EXPECT_EQ(letters(window().cube().live.stickers), letters(scrambled));
    // A focused QPushButton would click on Space. The checks at the end show that it posed no
    // extra scramble.
    practiceWindow().scrambleButton()->setFocus();  // Space must not press it

    EXPECT_TRUE(key(QEvent::KeyPress, Qt::Key_Space));
    // The hold is tracked on the test clock: red 100 ms into the hold, green at 350 ms.
    wait(100);
    EXPECT_EQ(clockColour(), QColor(0xd0, 0x00, 0x00)) << "held: red";
    wait(250);
    EXPECT_EQ(clockColour(), QColor(0x00, 0xa0, 0x00)) << "held past the hold time: green";
    EXPECT_TRUE(key(QEvent::KeyRelease, Qt::Key_Space));
    EXPECT_TRUE(practiceWindow().timingView());
    EXPECT_TRUE(timing().underWay());
    // The solve lasts exactly 12,345 ms on the test clock.
    wait(12'345);

    switch (GetParam()) {
        case Stop::SpaceInPracticeWindow:
            EXPECT_TRUE(key(QEvent::KeyPress, Qt::Key_Space));
            EXPECT_TRUE(key(QEvent::KeyRelease, Qt::Key_Space));
            break;
        case Stop::LetterInMainWindow:
            // The R key goes to the main window, where it could turn the cube. The last checks
            // show it did not.
            EXPECT_TRUE(key(QEvent::KeyPress, Qt::Key_R, &window()));
            EXPECT_TRUE(key(QEvent::KeyRelease, Qt::Key_R, &window()));
            break;
        case Stop::ClickOnClock:
            QTest::mouseClick(practiceWindow().bigClockLabel(), Qt::LeftButton);
            break;
    }
    // This lets any queued work from the stop settle before the store is read.
    QCoreApplication::processEvents();
    const auto solves = recorded();
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0].timeMs, 12'345);
    EXPECT_EQ(solves[0].penalty, Penalty::None);
    EXPECT_EQ(solves[0].scramble, first.notation);
    EXPECT_EQ(solves[0].optimalLength, first.length);
    // No turn count is kept for a solve on the learner's own cube.
    EXPECT_EQ(solves[0].faceTurns, std::nullopt);
    EXPECT_EQ(solves[0].source, SolveSource::SpaceBar) << "kept in the store";
    const auto* model = practiceWindow().solvesModel();
    EXPECT_EQ(model->data(model->index(0, PracticeSolvesModel::Source)).toString(),
              QStringLiteral("スペースキー"));
    EXPECT_FALSE(practiceWindow().timingView());
    // 12,345 ms is shown as 12.34, not 12.35.
    EXPECT_EQ(practiceWindow().clockLabel()->text(), QStringLiteral("12.34"));
    // The stopping key turned no cube and pressed no button: one scramble
    // came next, the one a recorded solve brings.
    EXPECT_EQ(run().ownCubeScramble()->notation, posedScramble(1).notation);
    EXPECT_EQ(letters(window().cube().live.stickers),
              letters(stateAfter(posedScramble(1).formula).stickers));
}

INSTANTIATE_TEST_SUITE_P(Keys, SpaceBarStops,
                         ::testing::Values(Stop::SpaceInPracticeWindow, Stop::LetterInMainWindow,
                                           Stop::ClickOnClock));

// One space-bar scenario: the steps to play and what the store and tones should show afterwards.
struct SpaceCase {
    const char* name;
    bool inspection;
    // Pressed and released keys with the clock moved on between them: "S+"
    // Space down, "S-" Space up, "S~" a repeat of Space, "E+" Escape down,
    // "W1234" the clock on by 1234 ms, "A+" the letter A down.
    std::vector<std::string> steps;
    // Whether exactly one solve is expected in the store. When false, timeMs and penalty go
    // unchecked.
    bool recorded;
    std::int64_t timeMs = 0;
    Penalty penalty = Penalty::None;
    // How many inspection tones the timing had played when the steps ended.
    int tonesPlayed = 0;
};

class SpaceBarEdges : public OwnCubeTiming, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceBarEdges, RecordOnlyWhatTheRulesRecord) {
    const SpaceCase& c = GetParam();
    practiceWindow().setInspectionEnabled(c.inspection);
    choose(SolveSource::SpaceBar);
    // SCOPED_TRACE labels any failure inside the loop with the step that was being played.
    for (const std::string& step : c.steps) {
        SCOPED_TRACE(step);
        const std::string what = step.substr(0, 1);
        if (what == "W") {
            // For example, "W5000" moves the clock on by 5000 ms and ticks.
            wait(std::stoll(step.substr(1)));
            continue;
        }
        // Any letter other than S or E is sent as A.
        const int code = what == "S" ? Qt::Key_Space : what == "E" ? Qt::Key_Escape : Qt::Key_A;
        const char how = step.at(1);
        // A repeat is sent as a release followed by a press, both flagged auto-repeat, the way a
        // held key repeats.
        if (how == '~') {
            key(QEvent::KeyRelease, code, nullptr, true);
            key(QEvent::KeyPress, code, nullptr, true);
        } else {
            // '+' is a press and any other mark is a release.
            key(how == '+' ? QEvent::KeyPress : QEvent::KeyRelease, code);
        }
    }
    const auto solves = recorded();
    // ASSERT keeps the index below from reading past an empty result.
    ASSERT_EQ(solves.size(), c.recorded ? 1u : 0u);
    if (c.recorded) {
        EXPECT_EQ(solves[0].timeMs, c.timeMs);
        EXPECT_EQ(solves[0].penalty, c.penalty);
    }
    EXPECT_EQ(timing().tones().played(), c.tonesPlayed);
}

// Worked traces. A 200 ms hold starts nothing, while a 300 ms hold does, so the hold needed lies
// above 200 and at most 300 ms. Repeats stop nothing, so 3000+1000 gives 4000. With inspection,
// the first tap starts it and only the later hold starts the solve. In PlusTwo, inspection runs
// 8000+4000+3500=15500 ms before the press and the release comes at 16000. In Dnf, the solve
// starts after 17 s. Both still record 7000 ms, and by then two tones have played.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceBarEdges,
    ::testing::Values(
        SpaceCase{"HeldTooShort", false, {"S+", "W200", "S-", "W5000", "A+", "A-"}, false},
        SpaceCase{"HeldJustLongEnough", false, {"S+", "W300", "S-", "W5000", "A+"}, true, 5000},
        SpaceCase{"RepeatOfTheHeldSpaceStopsNothing",
                  false,
                  {"S+", "W400", "S~", "S-", "W3000", "S~", "W1000", "A+"},
                  true,
                  4000},
        SpaceCase{"EscapeDropsTheSolve", false, {"S+", "W400", "S-", "W3000", "E+", "E-"}, false},
        SpaceCase{"InspectionThenSolve",
                  true,
                  {"S+", "S-", "W5000", "S+", "W400", "S-", "W9000", "A+"},
                  true,
                  9000},
        SpaceCase{"StartedAfterFifteenSecondsIsPlusTwo",
                  true,
                  {"S+", "S-", "W8000", "W4000", "W3500", "S+", "W500", "S-", "W7000", "A+"},
                  true,
                  7000,
                  Penalty::PlusTwo,
                  2},
        SpaceCase{"StartedAfterSeventeenSecondsIsDnf",
                  true,
                  {"S+", "S-", "W17000", "S+", "W400", "S-", "W7000", "A+"},
                  true,
                  7000,
                  Penalty::Dnf,
                  2},
        SpaceCase{"EscapeDropsTheInspection", true, {"S+", "S-", "W3000", "E+", "E-"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OwnCubeTiming, TheInspectionsCallsColourTheCountdownAndAreSilentWhenSwitchedOff) {
    practiceWindow().setInspectionEnabled(true);
    choose(SolveSource::SpaceBar);
    tap(Qt::Key_Space);
    EXPECT_TRUE(practiceWindow().timingView());
    wait(1000);
    // The countdown starts at 15 and shows the remaining whole seconds rounded up. After 1000 ms
    // it shows 15−1=14, and after 8100 ms it shows 6.9, displayed as 7.
    EXPECT_EQ(practiceWindow().bigClockLabel()->text(), QStringLiteral("14"));
    wait(7100);
    EXPECT_EQ(practiceWindow().bigClockLabel()->text(), QStringLiteral("7"));
    // Past 8 s the colour changes and one tone has played.
    EXPECT_EQ(clockColour(), QColor(0xe0, 0x80, 0x00));
    EXPECT_EQ(timing().tones().played(), 1);
    timing().tones().setOn(false);
    // At 12,100 ms the colour changes again, but no tone plays while tones are off.
    wait(4000);
    EXPECT_EQ(clockColour(), QColor(0xd0, 0x00, 0x00));
    EXPECT_EQ(timing().tones().played(), 1) << "switched off: no tone at 12 s";
    // Escape during inspection leaves the timing view with nothing recorded.
    tap(Qt::Key_Escape);
    EXPECT_FALSE(practiceWindow().timingView());
}

// While the clock runs only the clock is painted: nothing else in the
// window moves or is painted again.
TEST_F(OwnCubeTiming, WhileTheClockRunsNothingElseIsPainted) {
    practiceWindow().setInspectionEnabled(false);
    choose(SolveSource::SpaceBar);
    key(QEvent::KeyPress, Qt::Key_Space);
    wait(400);
    key(QEvent::KeyRelease, Qt::Key_Space);
    // A short real wait lets the layout and first paints of the timing view finish before counting
    // starts.
    QTest::qWait(50);

    // This counts paint events per widget and returns false, so each widget still paints normally.
    struct PaintCounter : QObject {
        std::map<QObject*, int> paints;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints[watched];
            return false;
        }
    } counter;
    // Only the children present now are watched. The list is used both for counting paints and for
    // comparing geometry.
    const QList<QWidget*> widgets = practiceWindow().findChildren<QWidget*>();
    for (QWidget* widget : widgets) widget->installEventFilter(&counter);
    std::map<QWidget*, QRect> places;
    for (QWidget* widget : widgets) places[widget] = widget->geometry();

    // Five steps of 100 ms make 500 ms, which the clock should show as 0.50.
    for (int i = 0; i < 5; ++i) wait(100);
    QLabel* big = practiceWindow().bigClockLabel();
    EXPECT_GE(counter.paints[big], 2) << "the running clock is painted";
    EXPECT_EQ(big->text(), QStringLiteral("0.50"));
    // Every widget other than the big clock that painted even once fails the test, reported by
    // object name and class.
    for (const auto& [widget, paints] : counter.paints) {
        if (widget == big) continue;
        ADD_FAILURE() << widget->objectName().toStdString() << " ("
                      << widget->metaObject()->className() << ") painted " << paints << " times";
    }
    for (QWidget* widget : widgets) {
        EXPECT_EQ(widget->geometry(), places[widget]) << widget->objectName().toStdString();
    }
    // The clock is the largest thing in the window.
    EXPECT_EQ(big->geometry(), practiceWindow().rect());
    EXPECT_GT(QFontMetrics(big->font()).height(),
              2 * QFontMetrics(practiceWindow().clockLabel()->font()).height());
    // Any key ends the running solve.
    tap(Qt::Key_A);
}

// --- Typed times -----------------------------------------------------------------

struct TypedCase {
    // The text placed in the typed-times box.
    const char* typed;
    // A refused entry records nothing, keeps the text and names the accepted forms. The remaining
    // fields are ignored.
    bool refused;
    std::int64_t timeMs = 0;
    Penalty penalty = Penalty::None;
};

class TypedTimes : public OwnCubeTiming, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTimes, AreRecordedWithTheScrambleOrRefusedWithWhatIsAccepted) {
    const TypedCase& c = GetParam();
    choose(SolveSource::Typed);
    auto* box = panel().findChild<QPlainTextEdit*>(QStringLiteral("typedTimes"));
    ASSERT_NE(box, nullptr);
    // The box is expected to be shown once Typed is chosen.
    EXPECT_TRUE(box->isVisibleTo(&practiceWindow()));
    box->setFocus();
    box->setPlainText(QString::fromUtf8(c.typed));
    // Return submits the box's text rather than adding a line.
    QTest::keyClick(box, Qt::Key_Return);
    const auto solves = recorded();
    if (c.refused) {
        EXPECT_TRUE(solves.empty());
        // The note must list the accepted forms as given here.
        EXPECT_TRUE(panel().note().contains(QStringLiteral("12.34、1:02.34、1234")))
            << panel().note().toStdString();
        EXPECT_EQ(box->toPlainText(), QString::fromUtf8(c.typed)) << "kept for mending";
        // A refused entry does not use up the scramble, so scramble 0 is still posed.
        EXPECT_EQ(run().ownCubeScramble()->notation, posedScramble(0).notation);
        return;
    }
    ASSERT_EQ(solves.size(), 1u);
    EXPECT_EQ(solves[0].timeMs, c.timeMs);
    EXPECT_EQ(solves[0].penalty, c.penalty);
    EXPECT_EQ(solves[0].scramble, posedScramble(0).notation);
    EXPECT_EQ(solves[0].source, SolveSource::Typed);
    // An accepted entry empties the box and moves on to the next scramble.
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(run().ownCubeScramble()->notation, posedScramble(1).notation) << "moved on";
}

// Worked entries. "1:02.34" gives 60,000+2,340 = 62,340 ms. "1234", with no separator, is read as
// 12.34. "12.34+" stores 10,340 ms with PlusTwo, so the typed figure includes the 2 s. Full-width
// digits are read like ASCII ones. "1:60.00" is refused because it has 60 seconds, as are "12,34",
// "-5" and "abc".
INSTANTIATE_TEST_SUITE_P(
    Entries, TypedTimes,
    ::testing::Values(TypedCase{"12.34", false, 12'340}, TypedCase{"1:02.34", false, 62'340},
                      TypedCase{"1234", false, 12'340}, TypedCase{"DNF", false, 0, Penalty::Dnf},
                      TypedCase{"12.34+", false, 10'340, Penalty::PlusTwo},
                      TypedCase{"１２．３４", false, 12'340}, TypedCase{"abc", true},
                      TypedCase{"12,34", true}, TypedCase{"1:60.00", true}, TypedCase{"-5", true}));

TEST_F(OwnCubeTiming, SeveralTypedLinesTakeAScrambleEachAndARefusedLineRecordsNone) {
    choose(SolveSource::Typed);
    auto* box = panel().findChild<QPlainTextEdit*>(QStringLiteral("typedTimes"));
    // One bad line, here the second, refuses the whole entry, and nothing is recorded.
    box->setPlainText(QStringLiteral("10.00\nxyz\n12.00"));
    panel().findChild<QPushButton*>(QStringLiteral("recordTyped"))->click();
    EXPECT_TRUE(recorded().empty());
    // The note begins by naming the refused line.
    EXPECT_TRUE(panel().note().startsWith(QStringLiteral("2 行目")))
        << panel().note().toStdString();

    // The blank line and the trailing newline are skipped, leaving three times. Since nothing was
    // recorded before, they take scrambles 0, 1 and 2 in order.
    box->setPlainText(QStringLiteral("10.00\n\n11.00\n12.00+\n"));
    panel().findChild<QPushButton*>(QStringLiteral("recordTyped"))->click();
    const auto solves = recorded();
    ASSERT_EQ(solves.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(solves[i].scramble, posedScramble(i).notation) << i;
    }
    EXPECT_EQ(solves[2].penalty, Penalty::PlusTwo);
    // The window's statistics count all three.
    EXPECT_EQ(practiceWindow().statistics().count, 3);
}

// --- The Stackmat ------------------------------------------------------------------

TEST_F(OwnCubeTiming, WithoutASoundInputTheWindowSaysSoAndRecordsNothing) {
    // The test needs a machine without sound input, so it is skipped anywhere else.
    if (StackmatInput::soundInputPresent()) {
        GTEST_SKIP() << "this machine has a sound input";
    }
    choose(SolveSource::Stackmat);
    EXPECT_FALSE(timing().listening());
    EXPECT_TRUE(panel().note().contains(QStringLiteral("音声入力がありません")))
        << panel().note().toStdString();
    // In this mode a full space-bar start and stop still records nothing.
    tap(Qt::Key_Space);
    wait(3000);
    tap(Qt::Key_Space);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(OwnCubeTiming, AStackmatSolveHeardIsRecordedWithTheTimersTime) {
    practiceWindow().setInspectionEnabled(false);
    choose(SolveSource::Stackmat);
    namespace signal = practice::signal;
    // Each bit's length in milliseconds of line time, from the signal's baud rate.
    constexpr double kMsPerBit = 1000.0 / signal::kBaud;
    signal::SerialLine line;
    line.rest(100);
    // Time is measured on the synthesized line, as bits emitted × ms per bit, not on clockMs_.
    const auto nowMs = [&] { return static_cast<double>(line.bits().size()) * kMsPerBit; };
    // This appends the same packet, with its status and displayed time, `times` times in a row.
    const auto send = [&](char status, std::int64_t shownMs, int times) {
        for (int i = 0; i < times; ++i) line.packet(signal::packetBytes(status, shownMs, true));
    };
    send('I', 0, 5);
    send('C', 0, 3);
    send('A', 0, 4);
    line.rest(57);
    // The running packets count their displayed time from this point of the line.
    const double startedAt = nowMs();
    const auto shown = [&] { return static_cast<std::int64_t>(nowMs() - startedAt); };
    while (nowMs() - startedAt < 4321) line.packet(signal::packetBytes(' ', shown(), true));
    // stoppedAt is the time the last running packet would show, at least 4321 ms. The solve must
    // record this displayed time, not the test clock.
    const std::int64_t stoppedAt = shown();
    send('S', stoppedAt, 20);
    send('I', 0, 5);

    signal::Sound sound;
    const std::vector<float> samples = signal::render(line.bits(), sound);
    constexpr std::size_t kChunk = 2400;  // 50 ms a buffer
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t count = std::min(kChunk, samples.size() - at);
        // The clock advances by each buffer's length before the buffer is handed over, so every
        // buffer arrives stamped with the time at its end. The last, shorter buffer adds
        // proportionally less.
        clockMs_ += static_cast<std::int64_t>(count) * 1000 / sound.sampleRate;
        timing().heard(std::span<const float>(samples).subspan(at, count), clockMs_);
    }
    const auto solves = recorded();
    ASSERT_EQ(solves.size(), 1u);
    // The recorded time is exactly the timer's displayed time.
    EXPECT_EQ(solves[0].timeMs, stoppedAt);
    EXPECT_EQ(solves[0].source, SolveSource::Stackmat);
    EXPECT_EQ(run().ownCubeScramble()->notation, posedScramble(1).notation);
    EXPECT_TRUE(panel().note().contains(QStringLiteral("受けています")))
        << panel().note().toStdString();

    // The sound stops coming (unplugged, the input gone quiet): after a
    // second the window says so.
    wait(900);
    EXPECT_FALSE(panel().note().contains(QStringLiteral("信号がありません")));
    wait(200);
    EXPECT_TRUE(panel().note().contains(QStringLiteral("信号がありません")))
        << panel().note().toStdString();
}

// --- The scramble's net ----------------------------------------------------------------

TEST_F(OwnCubeTiming, TheNetShowsTheScrambledCubeAsTheMainWindowDoes) {
    choose(SolveSource::SpaceBar);
    const QPixmap shown = practiceWindow().scrambleNetLabel()->pixmap();
    ASSERT_FALSE(shown.isNull());
    // This finds the cell size whose net matches the shown pixmap's size, trying 1 through 63. The
    // ASSERT fails if none matches.
    int cell = 1;
    while (cell < 64 && pictures::cubeNetSize(cell) != shown.size()) ++cell;
    ASSERT_LT(cell, 64);
    const Stickers mainCube = window().cube().live.stickers;
    EXPECT_EQ(letters(mainCube), letters(stateAfter(posedScramble(0).formula).stickers));
    // The shown net must be pixel-identical to a net drawn from the main window's stickers at that
    // cell size.
    EXPECT_EQ(shown.toImage(), pictures::renderCubeNet(mainCube, cell));
}

// --- Kept between runs ---------------------------------------------------------------

TEST_F(OwnCubeTiming, TheChosenTimerItsHoldAndTonesAreKeptInPracticeIni) {
    choose(SolveSource::SpaceBar);
    panel().setHoldMs(550);
    panel().setTonesOn(false);
    // shutDown writes the preferences that are read back below.
    run().shutDown();
    const PracticePreferences kept = readPracticePreferences(folder_.path().toStdString());
    EXPECT_EQ(kept.timerSource, SolveSource::SpaceBar);
    EXPECT_EQ(kept.holdMs, 550);
    EXPECT_FALSE(kept.inspectionTones);
}

}  // namespace
}  // namespace tekora::testing
