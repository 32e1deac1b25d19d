#pragma once
// Challenge mode on the main window: the menu item "チャレンジモード" starts it,
// `run` poses the player's problem on the main window's cube, waits
// while the player turns it by any of the usual means, and judges it on
// "判定する" or as soon as the allowance is used up.
//
// The run waits in waitUntil, inside the menu handler: the player's moves, the
// challenge window's buttons and its chooser run nested in that wait and reach
// the run only through the session's `signal` (and `active`, which the
// window's closing clears). Challenge mode claims the main window as a mode,
// so "自動解法", "支援モード" and "チャレンジモード" itself cannot start inside it.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "challenge/challenge_attempt.h"
#include "challenge/challenge_problems.h"

namespace tekora {

class MainWindow;
class ChallengeWindow;

class ChallengeMode : public QObject {
    Q_OBJECT

  public:
    // Connects and shows the menu item, and stores the window's place when the
    // program ends.
    explicit ChallengeMode(MainWindow& main);
    ~ChallengeMode() override;

    // The menu handler: asks, prepares the main window, runs, restores.
    void startFromMenu();
    // Returns when challenge mode ends: the window closed, Cancel after a
    // wrong answer, or the program ending.
    void run();

    // The window, while it is open.
    ChallengeWindow* window() const;
    const challenge::CurrentProblem& problem() const { return problem_; }
    // The level, the problem posed and the player's turns on it.
    challenge::Session& session() { return session_; }
    bool running() const { return running_; }

    // The interpreter's reports, passed on by the main window: the player's
    // turns counted against the allowance (challenge_attempt.h) and listed in
    // the window.
    void moveDone(std::string_view move, bool counted);
    void formulaEnded();

    // Test seam: called each time the run is about to wait for the player.
    void setWaitingObserver(std::function<void()> observer) { waiting_ = std::move(observer); }

  private:
    ChallengeWindow& openWindow();
    void windowClosed();
    // The closing steps on the main window: solved cube, buttons, mode label,
    // history window.
    void restoreAfterClosing();
    void setFourButtonsEnabled(bool enabled);
    // Poses the session's problem in the window and on the cube.
    void prepareAttempt(bool masterNotice);
    bool ended() const;

    MainWindow& main_;
    challenge::Session session_;
    challenge::CurrentProblem problem_;
    QPointer<ChallengeWindow> window_;
    bool running_ = false;
    bool closedWhileRunning_ = false;
    std::function<void()> waiting_;
};

}  // namespace tekora
