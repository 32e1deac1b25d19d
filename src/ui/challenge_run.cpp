// The run of challenge mode. See challenge_run.h for how it waits.
//
// Where the run goes its own way:
//   - the master state (all fifteen solved) shows its notice once on entering
//     it, poses nothing and judges nothing; "マスター級" is in the chooser
//     once, and every problem can be chosen from there;
//   - the run selects the problem in the chooser without running the
//     chooser's handler: its own choice needs no refusal and starts nothing;
//   - a window closed while the run waits restores the main window once the
//     wait has returned, so that a formula running at that moment ends first
//     and the solved cube is not turned again by its remaining moves.

#include "ui/challenge_run.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "challenge/challenge_attempt.h"
#include "challenge/challenge_judge.h"
#include "model/number_text.h"
#include "platform/wait.h"
#include "ui/challenge_window.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/shown_text.h"

namespace tekora {

namespace {

QString caption() {
    return challengeText(challenge::kCaption);
}

}  // namespace

ChallengeMode::ChallengeMode(MainWindow& main) : main_(main) {
    connect(main_.challengeAction(), &QAction::triggered, this, &ChallengeMode::startFromMenu);
    main_.showMenuItem(main_.challengeAction());
    main_.addShutdownStep([this] {
        if (!window_.isNull()) window_->storePosition();
    });
}

ChallengeMode::~ChallengeMode() {
    delete window_.data();
}

ChallengeWindow* ChallengeMode::window() const {
    return window_.data();
}

void ChallengeMode::startFromMenu() {
    AppFlags& flags = main_.flags();
    if (main_.runningMode() != RunningMode::None || flags.ending.started()) return;
    const MessageAnswer start = main_.messages().ask(challengeText(challenge::kStartQuestion),
                                                     caption(), MessageButtons::OkCancel);
    if (flags.ending.started()) return;
    if (start != MessageAnswer::Ok) {
        session_.active = false;
        return;
    }
    if (!main_.beginMode(RunningMode::Challenge)) return;

    session_.active = true;
    main_.turnRecord().moveCount = 0;
    main_.timeLabel()->clear();
    main_.moveCountLabel()->clear();
    main_.modeLabel()->setText(tr("チャレンジモード"));
    setFourButtonsEnabled(false);

    run();

    if (!flags.ending.started()) {
        setFourButtonsEnabled(true);
        main_.modeLabel()->setText(tr("手動モード"));
        main_.timeLabel()->clear();
        main_.moveCountLabel()->clear();
    }
    session_.active = false;
    main_.endMode();
}

void ChallengeMode::run() {
    AppFlags& flags = main_.flags();
    session_.active = true;
    session_.level = challenge::clampLevel(session_.level);
    session_.problem = session_.level;
    running_ = true;
    closedWhileRunning_ = false;
    openWindow();

    int posed = -1;  // the problem of the latest attempt
    while (!ended()) {
        const bool master = session_.problem >= challenge::kMasterLevel;
        prepareAttempt(master && posed != challenge::kMasterLevel);
        if (ended()) break;
        posed = session_.problem;
        // Whatever was signalled while the attempt was prepared is discarded.
        session_.count = 0;
        session_.signal = ChallengeSignal::None;
        if (waiting_) waiting_();
        const auto acted = [this] {
            return session_.signal != ChallengeSignal::None || !session_.active;
        };
        waitUntil(flags.ending, acted);
        // In the master state there is nothing to judge.
        while (master && session_.signal == ChallengeSignal::Judge && !ended()) {
            session_.signal = ChallengeSignal::None;
            if (waiting_) waiting_();
            waitUntil(flags.ending, acted);
        }
        if (ended()) break;

        if (session_.signal == ChallengeSignal::Judge) {
            if (challenge::judgeProblem(session_.problem + 1, main_.cube().live)) {
                ++session_.problem;
                session_.level = std::max(session_.level, session_.problem);
                ChallengeWindow::setCaption(
                    window_->diagnosticLabel(),
                    challengeText(challenge::levelDiagnostic(session_.level)));
                main_.messages().tell(challengeText(challenge::kCorrectNotice), caption());
            } else {
                const MessageAnswer again = main_.messages().ask(
                    challengeText(challenge::kWrongQuestion), caption(), MessageButtons::OkCancel);
                if (ended()) break;
                // Cancel: the cube stays as the player left it, and so does the window.
                if (again != MessageAnswer::Ok) break;
            }
        }
        // Otherwise (Retry): a fresh attempt on the problem as it now stands.
    }

    running_ = false;
    if (closedWhileRunning_ && !flags.ending.started()) restoreAfterClosing();
    closedWhileRunning_ = false;
}

void ChallengeMode::prepareAttempt(bool masterNotice) {
    AppFlags& flags = main_.flags();
    main_.resetCube();
    const int index = session_.problem;
    const bool master = index >= challenge::kMasterLevel;
    if (master) {
        if (masterNotice) {
            main_.messages().tell(challengeText(challenge::kMasterNotice), caption());
            if (ended()) return;
        }
        window_->offerMaster(true);
    } else {
        ChallengeWindow::setCaption(window_->gradeLabel(),
                                    challengeText(challenge::gradeName(index)));
        ChallengeWindow::setCaption(window_->problemNumberLabel(),
                                    challengeText(challenge::numberLabelText(index)));
    }
    window_->selectQuietly(index);
    window_->show();
    ChallengeWindow::setCaption(window_->levelLabel(),
                                challengeText(challenge::progressUserText(session_.level)));

    if (master) {
        // Nothing to pose: no text, no allowance, no scramble; the turns are
        // listed but never judged.
        problem_ = {};
        session_.limit = std::numeric_limits<int>::max();
        ChallengeWindow::setCaption(window_->problemLabel(), QString());
        ChallengeWindow::setCaption(window_->moveLimitLabel(), QString());
        ChallengeWindow::setCaption(window_->enteredLabel(), QString());
        return;
    }
    if (std::optional<challenge::CurrentProblem> loaded = challenge::loadProblem(index + 1)) {
        problem_ = *loaded;
    }
    session_.limit = problem_.allowance;
    ChallengeWindow::setCaption(window_->problemLabel(), challengeText(problem_.text));
    ChallengeWindow::setCaption(window_->moveLimitLabel(),
                                QString::fromStdString(numberText(problem_.allowance)));
    ChallengeWindow::setCaption(window_->enteredLabel(), QString());

    flags.quietMode = true;
    main_.runFormula(problem_.setup);
    flags.quietMode = false;
}

bool ChallengeMode::ended() const {
    return main_.flags().ending.started() || !session_.active || window_.isNull();
}

ChallengeWindow& ChallengeMode::openWindow() {
    if (window_.isNull()) {
        window_ = new ChallengeWindow(session_, main_.settings(), main_.messages(), &main_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setClosedFunction([this] { windowClosed(); });
    }
    return *window_;
}

void ChallengeMode::windowClosed() {
    session_.active = false;
    if (running_) {
        closedWhileRunning_ = true;  // the run restores once its wait has returned
        return;
    }
    // Left open after Cancel: the main window is restored unless another
    // mode has taken it over meanwhile.
    if (main_.runningMode() == RunningMode::None && !main_.flags().ending.started())
        restoreAfterClosing();
}

void ChallengeMode::restoreAfterClosing() {
    main_.resetCube();
    setFourButtonsEnabled(true);
    main_.modeLabel()->setText(tr("手動モード"));
    if (main_.historyCheck()->isChecked()) main_.history().show();
}

void ChallengeMode::setFourButtonsEnabled(bool enabled) {
    for (QPushButton* button : {main_.autoSolveButton(), main_.resetButton(),
                                main_.scrambleButton(), main_.stopwatchButton()}) {
        button->setEnabled(enabled);
    }
}

void ChallengeMode::moveDone(std::string_view move, bool counted) {
    if (!counted || !session_.moveCounted() || window_.isNull()) return;
    ChallengeWindow::setCaption(
        window_->enteredLabel(),
        window_->enteredLabel()->text() +
            QString::fromUtf8(move.data(), static_cast<qsizetype>(move.size())));
}

void ChallengeMode::formulaEnded() {
    session_.formulaEnded();
}

}  // namespace tekora
