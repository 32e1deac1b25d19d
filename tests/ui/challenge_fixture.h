#pragma once
// A main window in challenge mode, driven the way a player drives it: the run
// waits for the player, and each step of a test acts inside one of those
// waits (from the event loop, as a click would); the message dialog is
// answered by a responder that logs what it was shown.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "challenge/challenge_problems.h"
#include "main_window_fixture.h"
#include "qstring_print.h"
#include "ui/challenge_run.h"
#include "ui/challenge_window.h"
#include "ui/message_dialog.h"

namespace tekora::testing {

struct Shown {
    QString text;
    bool offerCancel;
};

// The inverse of a formula of face turns: the moves undone last to first.
inline std::string inverseOf(const std::string& formula) {
    std::string inverse;
    for (std::size_t i = formula.size(); i >= 2; i -= 2) {
        const char modifier = formula[i - 1];
        inverse += formula[i - 2];
        inverse += modifier == '+' ? '-' : (modifier == '-' ? '+' : '2');
    }
    return inverse;
}

inline std::string setUpOf(int problemNumber) {
    return std::string(challenge::kProblems[problemNumber - 1].setup);
}

inline QString qtext(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Picks item `index` of the chooser as a player does: opens its list, moves to
// the item and presses Return; the item already shown may be picked again.
inline void pickInChooser(QComboBox* chooser, int index) {
    chooser->showPopup();
    QAbstractItemView* list = chooser->view();
    list->setCurrentIndex(chooser->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
}

class ChallengeFixture : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window().messages().setResponder(
            [this](const QString& text, const QString& caption, MessageButtons buttons) {
                EXPECT_EQ(caption, QStringLiteral("確認"));
                shown_.push_back({text, buttons == MessageButtons::OkCancel});
                if (!answers_.empty()) {
                    const MessageAnswer answer = answers_.front();
                    answers_.pop_front();
                    return answer;
                }
                return MessageAnswer::Ok;
            });
        challenge().setWaitingObserver([this] {
            ++waits_;
            scheduleStep();
        });
    }

    // The next step runs from the event loop of the wait, as a player's click
    // does. A step that leaves the run waiting is followed by the next; with
    // no steps left the window is closed with "やめる".
    void scheduleStep() {
        QTimer::singleShot(0, &window(), [this] {
            if (steps_.empty()) {
                if (ChallengeWindow* w = puzzle())
                    QTest::mouseClick(w->quitButton(), Qt::LeftButton);
                return;
            }
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            const challenge::Session& session = challenge().session();
            if (challenge().running() && session.signal == ChallengeSignal::None &&
                session.active && !window().ending()) {
                scheduleStep();
            }
        });
    }

    ChallengeMode& challenge() { return window().challenge(); }
    ChallengeWindow* puzzle() { return challenge().window(); }

    // "チャレンジモード" from the menu, answered OK; returns when the run ends.
    // The run's waits take `steps` in turn; when they run out the window is
    // closed with "やめる".
    void runChallenge(std::vector<std::function<void()>> steps) {
        steps_.assign(steps.begin(), steps.end());
        answers_.push_front(MessageAnswer::Ok);  // the start question
        window().challengeAction()->trigger();
    }

    // Answers for the messages after the start question, in order.
    void answer(std::vector<MessageAnswer> answers) {
        answers_.insert(answers_.end(), answers.begin(), answers.end());
    }

    void judge() { QTest::mouseClick(puzzle()->judgeButton(), Qt::LeftButton); }
    void retry() { QTest::mouseClick(puzzle()->retryButton(), Qt::LeftButton); }

    // Texts shown since the start question.
    std::vector<QString> texts() const {
        std::vector<QString> all;
        for (std::size_t i = 1; i < shown_.size(); ++i) all.push_back(shown_[i].text);
        return all;
    }

    static QString wrong() { return qtext(challenge::kWrongQuestion); }
    static QString correct() { return qtext(challenge::kCorrectNotice); }
    static QString master() { return qtext(challenge::kMasterNotice); }
    static QString refusal() { return qtext(challenge::kNotYetChoosable); }

    std::vector<Shown> shown_;
    std::deque<MessageAnswer> answers_;
    std::deque<std::function<void()>> steps_;
    int waits_ = 0;
};

}  // namespace tekora::testing
