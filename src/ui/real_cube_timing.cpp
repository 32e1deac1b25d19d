/*
 * Drives the practice window's clock from a real timer: either the space bar or a Stackmat timer
 * heard through sound input. An event filter turns key presses, releases and clicks into TimerKey
 * input for whichever practice timer setSource created, and the timers report back through
 * events() to the handlers below, which show the results in the window. A 20 ms ticker advances
 * the timers and redraws the clock while a solve is under way, and it keeps running all the time a
 * Stackmat timer exists so that silence can be noticed. setSource must be called to choose a
 * source; it drops anything under way and rebuilds both timers and the application-wide filter. On
 * X11, a release of a held key is kept back briefly, so that a key repeat can be told apart from a
 * real release.
 */
#include "ui/real_cube_timing.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>

#include "practice/space_bar_timer.h"
#include "practice/stackmat_timer.h"
#include "ui/inspection_tones.h"
#include "ui/practice_window.h"
#include "ui/stackmat_input.h"
#include "ui/timer_source_panel.h"

namespace tekora {

using practice::SolveSource;

namespace {

// Often enough for the hundredths to run smoothly on the clock.
constexpr int kTickMs = 20;
// X11 tells a held key's repeat as a release and a press of the same moment,
// and Qt marks the pair as a repeat only when both have arrived; a release
// that could start the clock waits this long for its press, and is then
// taken at its own moment.
constexpr int kReleaseSettleMs = 15;
// No sound at all for this long is no signal, as no packet for it is.
constexpr std::int64_t kSilentMs = 1000;

// Held and late share a red, ready is green, and the after-eight-seconds stage is orange.
const QColor kHeldColour(0xd0, 0x00, 0x00);
const QColor kReadyColour(0x00, 0xa0, 0x00);
const QColor kEightColour(0xe0, 0x80, 0x00);
const QColor kLateColour(0xd0, 0x00, 0x00);

// "12.34", "1:02.34"; thousandths for a timer that shows them.
QString clockText(std::int64_t ms, bool thousandths) {
    // 62345 ms gives minutes 1 and rest 2345, which becomes "2.34" with the digits cut, not
    // rounded. Because the rest is under 10 s it is padded to "02.34", giving "1:02.34".
    const std::int64_t minutes = ms / 60000;
    const std::int64_t rest = ms % 60000;
    QString seconds =
        thousandths
            ? QStringLiteral("%1.%2").arg(rest / 1000).arg(rest % 1000, 3, 10, QLatin1Char('0'))
            : QStringLiteral("%1.%2")
                  .arg(rest / 1000)
                  .arg(rest % 1000 / 10, 2, 10, QLatin1Char('0'));
    if (minutes == 0) return seconds;
    if (rest < 10000) seconds.prepend(QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds);
}

practice::TimerKey keyForTimers(const QKeyEvent& key) {
    practice::TimerKey timerKey;
    // A key with no Qt key code is identified by its native scan code instead. Only Space and
    // Escape are given a kind.
    timerKey.code = key.key() != 0 ? key.key() : static_cast<int>(key.nativeScanCode());
    if (key.key() == Qt::Key_Space) timerKey.kind = practice::TimerKey::Kind::Space;
    if (key.key() == Qt::Key_Escape) timerKey.kind = practice::TimerKey::Kind::Escape;
    return timerKey;
}

}  // namespace

RealCubeTiming::RealCubeTiming(PracticeWindow& window, Clock clock, QObject* parent)
    : QObject(parent),
      window_(window),
      clock_(std::move(clock)),
      deferReleases_(QGuiApplication::platformName() == QLatin1String("xcb")) {
    tones_ = new InspectionTones(this);
    input_ = new StackmatInput(this);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(kReleaseSettleMs);
    connect(settle_, &QTimer::timeout, this, &RealCubeTiming::settleRelease);
    ticker_ = new QTimer(this);
    ticker_->setInterval(kTickMs);
    connect(ticker_, &QTimer::timeout, this, &RealCubeTiming::tick);
    // A click on the clock stops it.
    window_.clockLabel()->installEventFilter(this);
    window_.bigClockLabel()->installEventFilter(this);
    window_.installEventFilter(this);
}

RealCubeTiming::~RealCubeTiming() {
    // The application-wide filter is removed only if setSource installed it.
    if (filtering_) qApp->removeEventFilter(this);
}

void RealCubeTiming::setSource(SolveSource source) {
    if (source == source_) return;
    // drop runs while the old timers still exist, because it speaks to them. Only then are both
    // timers destroyed and the sound input and ticker stopped.
    drop();
    pendingRelease_.reset();
    source_ = source;
    spaceBar_.reset();
    stackmat_.reset();
    input_->stop();
    ticker_->stop();
    // Both sources take keys, and only they need the application-wide filter.
    const bool keys = source == SolveSource::SpaceBar || source == SolveSource::Stackmat;
    if (keys != filtering_) {
        if (keys)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
        filtering_ = keys;
    }
    if (source == SolveSource::SpaceBar) {
        spaceBar_ = std::make_unique<practice::SpaceBarTimer>(events());
        spaceBar_->setHoldMs(holdMs_);
        spaceBar_->setInspection(inspectionOn_);
    } else if (source == SolveSource::Stackmat) {
        listenForStackmat();
    }
    window_.showClock(QStringLiteral("0.00"));
}

void RealCubeTiming::listenForStackmat() {
    QString problem;
    const bool opened = input_->start(
        [this](std::span<const float> samples) { heard(samples, clock_()); }, &problem);
    // When the sound input cannot be opened, a note is shown and stackmat_ stays null, so no
    // ticker starts.
    if (!opened) {
        window_.timerPanel()->showNote(tr("%1スタックマットの時間は記録できません。").arg(problem),
                                       true);
        return;
    }
    stackmat_ = std::make_unique<practice::StackmatTimer>(events(), input_->sampleRate());
    stackmat_->setInspection(inspectionOn_);
    // Silence is counted from the moment of opening, so NoSignal comes after a second with no
    // sound.
    lastHeardMs_ = clock_();
    ticker_->start();
    show();
}

bool RealCubeTiming::listening() const {
    return input_->listening();
}

void RealCubeTiming::heard(std::span<const float> samples, std::int64_t endMs) {
    if (!stackmat_) {
        // Sound handed in without an input (the tests): a timer of 48 kHz.
        if (source_ != SolveSource::Stackmat) return;
        stackmat_ = std::make_unique<practice::StackmatTimer>(events(), 48000);
        stackmat_->setInspection(inspectionOn_);
        ticker_->start();
    }
    // The end time of each batch of samples resets the silence count that tick checks.
    lastHeardMs_ = endMs;
    stackmat_->audio(samples, endMs);
    show();
}

void RealCubeTiming::setInspection(bool on) {
    inspectionOn_ = on;
    if (spaceBar_) spaceBar_->setInspection(on);
    if (stackmat_) stackmat_->setInspection(on);
}

void RealCubeTiming::setHoldMs(int ms) {
    holdMs_ = ms;
    if (spaceBar_) spaceBar_->setHoldMs(ms);
}

bool RealCubeTiming::underWay() const {
    const std::int64_t now = clock_();
    // For the space bar, any phase but Idle counts, including Holding and Armed. For a Stackmat
    // timer, only Inspecting and Running count.
    if (spaceBar_) return spaceBar_->phase(now) != practice::SpaceBarTimer::Phase::Idle;
    if (stackmat_) {
        const auto phase = stackmat_->shown().phase;
        return phase == practice::StackmatTimer::Phase::Inspecting ||
               phase == practice::StackmatTimer::Phase::Running;
    }
    return false;
}

void RealCubeTiming::drop() {
    settle_->stop();
    // A release that is still waiting is thrown away, not fed to the timer.
    pendingRelease_.reset();
    if (!underWay()) return;
    // Escape is the timers' own way to drop what is under way.
    const practice::TimerKey escape{practice::TimerKey::Kind::Escape, Qt::Key_Escape};
    const std::int64_t now = clock_();
    if (spaceBar_) {
        spaceBar_->focusLost();  // a hold of Space first
        if (underWay()) spaceBar_->keyPressed(escape, false, now);
        spaceBar_->focusLost();  // and Escape's press, whose release will not come
    }
    if (stackmat_) stackmat_->keyPressed(escape, false, now);
    underWayMayHaveChanged();
}

// --- Keys and clicks -----------------------------------------------------------

bool RealCubeTiming::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // A key the timer may take must not fire a shortcut first.
            if (!spaceBar_ && !stackmat_) break;
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool timersKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Escape;
            if (underWay() || (timersKey && startsFrom(watched))) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (keyEvent(watched, static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
            // A click on either clock counts only when the space bar timer takes it, and then it
            // is consumed.
            if ((watched == window_.clockLabel() || watched == window_.bigClockLabel()) &&
                spaceBar_ && spaceBar_->clockClicked(clock_())) {
                underWayMayHaveChanged();
                return true;
            }
            break;
        case QEvent::WindowDeactivate:
            // When the window loses focus, the space bar timer lets go of any key it holds, since
            // that key's release will go to another window.
            if (watched == &window_ && spaceBar_) {
                spaceBar_->focusLost();
                show();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

bool RealCubeTiming::keyEvent(QObject* watched, QKeyEvent* key) {
    if (!spaceBar_ && !stackmat_) return false;
    const bool press = key->type() == QEvent::KeyPress;
    // A press starts something only in the practice window; releases and
    // repeats go to the timer, which knows the keys it holds.
    if (press && !key->isAutoRepeat() && !underWay() && !startsFrom(watched)) return false;
    const std::int64_t now = clock_();
    const practice::TimerKey timerKey = keyForTimers(*key);
    bool autoRepeat = key->isAutoRepeat();
    // A press with the same code and the same timestamp as the waiting release is the X11 repeat
    // pair. Any other event first delivers the waiting release at the moment it arrived.
    if (pendingRelease_) {
        if (press && !autoRepeat && timerKey.code == pendingRelease_->key.code &&
            key->timestamp() == pendingRelease_->stamp) {
            // The release waiting and this press are the key's own repeat.
            pendingRelease_.reset();
            settle_->stop();
            autoRepeat = true;
        } else {
            settleRelease();
        }
    }
    // Only releases of keys the space bar timer holds are deferred, and they are consumed while
    // they wait for settle_.
    if (!press && !autoRepeat && deferReleases_ && spaceBar_ && spaceBar_->holds(timerKey.code)) {
        pendingRelease_ = PendingRelease{timerKey, now, key->timestamp()};
        settle_->start();
        return true;
    }
    return feed(timerKey, press, autoRepeat, now);
}

bool RealCubeTiming::feed(practice::TimerKey key, bool press, bool autoRepeat, std::int64_t atMs) {
    bool taken = false;
    // Only the space bar timer gets keys when it exists, and otherwise the Stackmat timer does.
    // The window is updated only when the timer took the key.
    if (spaceBar_) {
        taken = press ? spaceBar_->keyPressed(key, autoRepeat, atMs)
                      : spaceBar_->keyReleased(key, autoRepeat, atMs);
    } else if (stackmat_) {
        taken = press ? stackmat_->keyPressed(key, autoRepeat, atMs)
                      : stackmat_->keyReleased(key, autoRepeat, atMs);
    }
    if (taken) {
        underWayMayHaveChanged();
        show();
    }
    return taken;
}

void RealCubeTiming::settleRelease() {
    settle_->stop();
    if (!pendingRelease_) return;
    const PendingRelease release = *pendingRelease_;
    pendingRelease_.reset();
    // The release is fed with the time it arrived, so the wait of up to 15 ms is never added to a
    // solve's time.
    feed(release.key, false, false, release.atMs);
}

bool RealCubeTiming::startsFrom(QObject* watched) const {
    // Nothing starts while a modal dialog is open, or when the event is aimed at a widget or
    // QWindow other than the practice window.
    if (QApplication::activeModalWidget() != nullptr) return false;
    bool inWindow = false;
    if (watched->isWidgetType()) {
        inWindow = static_cast<QWidget*>(watched)->window() == &window_;
    } else if (watched->isWindowType()) {
        inWindow = watched == window_.windowHandle();
    }
    if (!inWindow) return false;
    // Typing in a box of the window is typing.
    const QWidget* focus = window_.focusWidget();
    return qobject_cast<const QLineEdit*>(focus) == nullptr &&
           qobject_cast<const QPlainTextEdit*>(focus) == nullptr &&
           qobject_cast<const QAbstractSpinBox*>(focus) == nullptr;
}

// --- What the timers report ----------------------------------------------------

void RealCubeTiming::inspectionStarted(std::int64_t) {
    // The window switches to its timing view as inspection begins.
    window_.setTimingView(true);
}

void RealCubeTiming::inspectionCalled(practice::InspectionCall call) {
    // Plays the tone for the inspection call the timer reports.
    tones_->play(call);
}

void RealCubeTiming::solveStarted(std::int64_t) {
    window_.setTimingView(true);
    // The clock runs from here: shown at once, not at the next tick.
    window_.showClock(clockText(0, false));
}

void RealCubeTiming::solveStopped(const practice::TimerResult& result, std::int64_t) {
    // The final time is shown before solveFinished is sent.
    window_.setTimingView(false);
    window_.showClock(clockText(result.timeMs, false));
    emit solveFinished(result);
}

void RealCubeTiming::dropped() {
    // An empty clock text marks the dropped attempt.
    window_.setTimingView(false);
    window_.showClock(QString());
}

void RealCubeTiming::underWayMayHaveChanged() {
    const bool now = underWay();
    // The ticker stops only when nothing is under way and no Stackmat timer exists.
    // underWayChanged is sent only on a real change.
    if (now && !ticker_->isActive()) ticker_->start();
    if (!now && !stackmat_) ticker_->stop();
    if (now == wasUnderWay_) return;
    wasUnderWay_ = now;
    emit underWayChanged(now);
}

// --- The clock -------------------------------------------------------------------

void RealCubeTiming::tick() {
    const std::int64_t now = clock_();
    if (spaceBar_) spaceBar_->tick(now);
    if (stackmat_) {
        stackmat_->tick(now);
        // The phase test makes signalLost fire once per silence, not on every tick.
        if (now - lastHeardMs_ >= kSilentMs &&
            stackmat_->shown().phase != practice::StackmatTimer::Phase::NoSignal) {
            stackmat_->signalLost();
        }
    }
    underWayMayHaveChanged();
    show();
}

void RealCubeTiming::show() {
    const std::int64_t now = clock_();
    // Only the live timer's view is drawn.
    if (spaceBar_) showSpaceBar(now);
    if (stackmat_) showStackmat(now);
}

void RealCubeTiming::showSpaceBar(std::int64_t now) {
    using Phase = practice::SpaceBarTimer::Phase;
    switch (spaceBar_->phase(now)) {
        // Idle leaves the clock as it was, so the last time stays shown.
        case Phase::Idle:
            break;
        case Phase::Inspecting:
            showCountdown(now);
            break;
        case Phase::Holding:
            window_.showClock(clockText(0, false), kHeldColour);
            break;
        case Phase::Armed:
            window_.showClock(clockText(0, false), kReadyColour);
            break;
        case Phase::Running:
            window_.showClock(clockText(spaceBar_->elapsedMs(now), false));
            break;
    }
}

void RealCubeTiming::showStackmat(std::int64_t now) {
    using Phase = practice::StackmatTimer::Phase;
    using Hands = practice::StackmatTimer::Hands;
    const practice::StackmatTimer::Shown shown = stackmat_->shown();
    TimerSourcePanel& panel = *window_.timerPanel();
    // With no signal, only the note is updated and the clock is left alone.
    if (shown.phase == Phase::NoSignal) {
        panel.showNote(
            tr("スタックマットの信号がありません。タイマーをつないで電源を入れてください。"), true);
        return;
    }
    panel.showNote(tr("スタックマットの信号を受けています。"), false);
    if (shown.phase == Phase::Inspecting) {
        showCountdown(now);
        return;
    }
    QColor colour;
    // Ready hands show green and both hands show red. While running, and in any other hands state,
    // no colour is given.
    if (shown.hands == Hands::Ready) colour = kReadyColour;
    if (shown.hands == Hands::Both) colour = kHeldColour;
    window_.showClock(
        clockText(shown.timeMs, shown.generation == practice::StackmatGeneration::Gen4),
        shown.phase == Phase::Running ? QColor() : colour);
}

void RealCubeTiming::showCountdown(std::int64_t now) {
    // Uses the space bar's inspection when that timer exists, and otherwise the Stackmat timer's.
    // It is called only from the two show methods, where one of them exists.
    const practice::WcaInspection& inspection =
        spaceBar_ ? spaceBar_->inspection() : stackmat_->inspection();
    const practice::InspectionCountdown countdown = inspection.countdown(now);
    using Stage = practice::InspectionCountdown::Stage;
    switch (countdown.stage) {
        case Stage::Counting:
            window_.showClock(QString::number(countdown.secondsLeft));
            break;
        case Stage::AfterEight:
            window_.showClock(QString::number(countdown.secondsLeft), kEightColour);
            break;
        case Stage::AfterTwelve:
            window_.showClock(QString::number(countdown.secondsLeft), kLateColour);
            break;
        case Stage::PlusTwo:
            window_.showClock(QStringLiteral("+2"), kLateColour);
            break;
        case Stage::Dnf:
            window_.showClock(QStringLiteral("DNF"), kLateColour);
            break;
    }
}

}  // namespace tekora
