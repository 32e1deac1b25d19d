#pragma once
// The challenge window `ChallengeWindow`: the problem on screen, its allowance, the
// turns entered, the player's progress, the problem chooser and the buttons
// that judge, retry and quit. It speaks to the run (challenge_run.cpp) only
// through the session's `signal`, `problem` and `level`, and tells its owner
// when it closes.
//
// Places are twips from the top-left corner of the client area (below the
// menu bar), 15 to the pixel.

#include <QMainWindow>
#include <functional>

#include "challenge/challenge_attempt.h"
#include "storage/settings_file.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace tekora {

class MessageService;

class ChallengeWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Client area: the design size 8190 x 4545 less the frame, caption and menu bar.
    static constexpr int kClientWidthTwips = 8070;
    static constexpr int kClientHeightTwips = 3975;

    // Runs the opening steps: the place from settings lines 13-14, the chooser's
    // items, the grade and diagnostic labels, the selection of the level.
    // `session`, `settings` and `messages` must outlive the window.
    ChallengeWindow(challenge::Session& session, Settings& settings, MessageService& messages,
                    QWidget* parent = nullptr);
    ~ChallengeWindow() override;

    // Called once the window has closed ("やめる" or its close box), after it
    // stored its place.
    void setClosedFunction(std::function<void()> closed) { closed_ = std::move(closed); }

    // Writes the window's left and top edges to settings lines 13-14.
    void storePosition();

    // The chooser holds "マスター級" exactly once while the level is 15.
    void offerMaster(bool offered);
    // Selects a problem and runs the selection handler, as a player's pick
    // does (QComboBox::activated, also for the item already shown).
    void choose(int index);
    // Selects a problem without running the selection handler: the run's own
    // choice starts nothing.
    void selectQuietly(int index);

    QLabel* gradeLabel() const { return gradeLabel_; }
    QLabel* problemNumberLabel() const { return problemNumberLabel_; }
    QLabel* problemCaption() const { return problemCaption_; }
    QLabel* problemLabel() const { return problemLabel_; }
    QLabel* moveLimitCaption() const { return moveLimitCaption_; }
    QLabel* moveLimitLabel() const { return moveLimitLabel_; }
    QLabel* moveLimitSuffix() const { return moveLimitSuffix_; }
    QLabel* enteredCaption() const { return enteredCaption_; }
    QLabel* enteredLabel() const { return enteredLabel_; }
    QLabel* levelCaption() const { return levelCaption_; }
    QLabel* levelLabel() const { return levelLabel_; }
    QLabel* chooserCaption() const { return chooserCaption_; }
    QComboBox* problemChooser() const { return problemChooser_; }
    QPushButton* judgeButton() const { return judgeButton_; }  // "判定する"
    QPushButton* retryButton() const { return retryButton_; }  // "やり直す"
    QPushButton* quitButton() const { return quitButton_; }    // "やめる"
    QLabel* diagnosticLabel() const { return diagnosticLabel_; }
    QAction* clearLevelAction() const { return clearLevelAction_; }
    QWidget* client() const { return client_; }

    // Sets a label's caption and lets the label grow to fit it.
    static void setCaption(QLabel* label, const QString& text);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void chooserSelected(int index);  // problemChooser
    void resetLevel();                // clearLevelAction

    challenge::Session& session_;
    Settings& settings_;
    MessageService& messages_;
    std::function<void()> closed_;
    bool closedOnce_ = false;

    QWidget* client_ = nullptr;
    QLabel* gradeLabel_ = nullptr;
    QLabel* problemNumberLabel_ = nullptr;
    QLabel* problemCaption_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    QLabel* moveLimitCaption_ = nullptr;
    QLabel* moveLimitLabel_ = nullptr;
    QLabel* moveLimitSuffix_ = nullptr;
    QLabel* enteredCaption_ = nullptr;
    QLabel* enteredLabel_ = nullptr;
    QLabel* levelCaption_ = nullptr;
    QLabel* levelLabel_ = nullptr;
    QLabel* chooserCaption_ = nullptr;
    QComboBox* problemChooser_ = nullptr;
    QPushButton* judgeButton_ = nullptr;
    QPushButton* retryButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QLabel* diagnosticLabel_ = nullptr;
    QAction* clearLevelAction_ = nullptr;
};

}  // namespace tekora
