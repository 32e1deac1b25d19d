// The practice timing the learner's own cube: the choice of timer, the
// scramble shown for it, and the solves its timers and the typed times bring.

#include <QCheckBox>
#include <QCoreApplication>

#include "model/formula_interpreter.h"
#include "practice/typed_time.h"
#include "ui/inspection_tones.h"
#include "ui/practice_run.h"
#include "ui/practice_window.h"
#include "ui/real_cube_timing.h"
#include "ui/shown_text.h"
#include "ui/timer_source_panel.h"

namespace tekora {

using practice::SolveSource;

namespace {

// The scramble's cube from solved, for the net: worked out here, so that it
// shows whatever the main window's cube is doing.
Stickers scrambledStickers(const std::string& formula) {
    // The formula is run on a model of its own, reset to solved just before, with flags, a record
    // and effects that are all locals here; only the stickers reached after the whole formula are
    // handed back.
    CubeModel model;
    resetToSolved(model);
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects none;
    FormulaInterpreter(model, flags, record, none).runFormula(formula);
    return model.live.stickers;
}

}  // namespace

// Needs window_ to be set. The timing is parented to this run and reads time through now(), the
// host's clock; the panel and the timing both start from the stored hold time and tone switch, and
// inspection starts from the window's check box.
void PracticeRun::connectOwnCube() {
    ownCube_ = new RealCubeTiming(
        *window_, [this] { return now(); }, this);
    TimerSourcePanel& panel = *window_->timerPanel();
    panel.setHoldMs(preferences_.holdMs);
    panel.setTonesOn(preferences_.inspectionTones);
    ownCube_->setHoldMs(preferences_.holdMs);
    ownCube_->tones().setOn(preferences_.inspectionTones);
    ownCube_->setInspection(window_->inspectionEnabled());

    // Hold time, tones and inspection go straight to the timing, but a source choice goes through
    // useSource, which refuses it while a screen-cube solve runs.
    connect(&panel, &TimerSourcePanel::sourceChosen, this, &PracticeRun::useSource);
    connect(&panel, &TimerSourcePanel::holdMsChanged, ownCube_, &RealCubeTiming::setHoldMs);
    connect(&panel, &TimerSourcePanel::tonesChanged, this,
            [this](bool on) { ownCube_->tones().setOn(on); });
    connect(&panel, &TimerSourcePanel::typedTimesEntered, this, &PracticeRun::recordTypedTimes);
    connect(window_->inspectionBox(), &QCheckBox::toggled, ownCube_,
            &RealCubeTiming::setInspection);
    connect(ownCube_, &RealCubeTiming::solveFinished, this, &PracticeRun::recordOwnSolve);
    connect(ownCube_, &RealCubeTiming::underWayChanged, this, [this](bool underWay) {
        if (window_) window_->setSolveRunning(underWay);
    });

    // useSource is called directly as well, so the stored source reaches the timing and a first
    // scramble is posed without the user choosing again.
    panel.setSource(preferences_.timerSource);
    useSource(preferences_.timerSource);
}

// Any source other than ScreenCube means the learner's own cube is timed; this is false until
// connectOwnCube has run.
bool PracticeRun::timesOwnCube() const {
    return ownCube_ && ownCube_->source() != SolveSource::ScreenCube;
}

// A scramble is posed only when none is pending, so switching between own-cube sources keeps the
// one already shown.
void PracticeRun::useSource(SolveSource source) {
    if (!window_ || solve_.running()) return;
    ownCube_->setSource(source);
    if (timesOwnCube() && !ownScramble_) poseOwnScramble();
    if (source == SolveSource::Typed) window_->timerPanel()->focusTypedBox();
    modeChanged();
}

void PracticeRun::poseOwnScramble() {
    // Skipped while the program ends or an own-cube timing is under way, so the scramble never
    // changes under a solve in progress.
    if (!window_ || host_.ending() || ownCube_->underWay()) return;
    ownScramble_ = nextScramble();
    scrambleFormula_ = ownScramble_->formula;
    // The main window's cube shows it too, unless a mode holds that cube.
    if (host_.runningMode() == RunningMode::None) {
        // scrambling_ is true only for the length of putScramble, which marks the turns that call
        // makes as scramble turns.
        scrambling_ = true;
        host_.putScramble(ownScramble_->formula);
        scrambling_ = false;
        // putScramble can end the program; the window is then left alone.
        if (host_.ending()) return;
    }
    window_->showScramble(QString::fromStdString(ownScramble_->formula),
                          QString::fromStdString(ownScramble_->notation));
    window_->showScrambleNet(scrambledStickers(ownScramble_->formula));
}

// A result that arrives with no scramble posed, or after the window has gone, is dropped. The date
// comes from dateClock_, not from the timer. The next scramble is posed right after recording.
void PracticeRun::recordOwnSolve(const practice::TimerResult& result) {
    if (!ownScramble_ || !window_) return;
    practice::Solve solve;
    solve.timeMs = result.timeMs;
    solve.penalty = result.penalty;
    solve.inspectionMs = result.inspectionMs;
    solve.scramble = ownScramble_->notation;
    solve.optimalLength = ownScramble_->length;
    solve.dateMs = dateClock_();
    solve.source = ownCube_->source();
    record(solve);
    poseOwnScramble();
}

// Nothing is recorded unless the whole text reads. A refusal keeps the text for correcting and
// names the line only when the trimmed text has more than one line.
void PracticeRun::recordTypedTimes() {
    if (!window_ || !ownScramble_) return;
    TimerSourcePanel& panel = *window_->timerPanel();
    const std::string text = panel.typedText().toStdString();
    const auto read = practice::readTypedTimes(text);
    if (const auto* refused = std::get_if<practice::TypedTimesRefused>(&read)) {
        const QString reason = shownText(practice::refusalText(refused->refusal), kPracticeContext);
        const bool severalLines = panel.typedText().trimmed().contains(QLatin1Char('\n'));
        panel.showNote(severalLines ? tr("%1 行目：%2").arg(refused->line).arg(reason) : reason,
                       true);
        return;
    }
    const auto& times = std::get<std::vector<practice::TypedTime>>(read);
    // Each time takes the current scramble and then poses the next, so three typed lines use three
    // successive scrambles. Typed solves carry no inspection time.
    for (const practice::TypedTime& typed : times) {
        practice::Solve solve;
        solve.timeMs = typed.timeMs;
        solve.penalty = typed.penalty;
        solve.scramble = ownScramble_->notation;
        solve.optimalLength = ownScramble_->length;
        solve.dateMs = dateClock_();
        solve.source = SolveSource::Typed;
        record(solve);
        poseOwnScramble();
    }
    panel.clearTyped();
    panel.showNote(tr("時間を入力して Enter で記録します。"), false);
}

// This only copies the panel's choices into preferences_; nothing is written here.
void PracticeRun::keepOwnCubePreferences() {
    if (!window_) return;
    const TimerSourcePanel& panel = *window_->timerPanel();
    preferences_.timerSource = panel.source();
    preferences_.holdMs = panel.holdMs();
    preferences_.inspectionTones = panel.tonesOn();
}

}  // namespace tekora
