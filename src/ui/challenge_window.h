#pragma once
// The challenge window `Puzzlefm`: the problem on screen, its allowance, the
// turns entered, the player's progress, the problem chooser and the buttons
// that judge, retry and quit. It speaks to the run (challenge_run.cpp) only
// through `challengeSignal`, `challengeProblem` and `challengeLevel`, and
// tells its owner when it closes.
//
// Places are twips from the top-left corner of the client area (below the
// menu bar), 15 to the pixel.

#include <QMainWindow>
#include <functional>

#include "model/app_flags.h"
#include "storage/settings_file.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace tekora {

class MessageService;

class Puzzlefm : public QMainWindow {
    Q_OBJECT

  public:
    // Client area: the design size 8190 x 4545 less the frame, caption and menu bar.
    static constexpr int kClientWidthTwips = 8070;
    static constexpr int kClientHeightTwips = 3975;

    // Runs the opening steps: the place from settings lines 13-14, the chooser's
    // items, the grade and diagnostic labels, the selection of the level.
    // `flags`, `settings` and `messages` must outlive the window.
    Puzzlefm(AppFlags& flags, Settings& settings, MessageService& messages,
             QWidget* parent = nullptr);
    ~Puzzlefm() override;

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

    QLabel* Label4() const { return Label4_; }
    QLabel* lblNo() const { return lblNo_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* lblTOI() const { return lblTOI_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label5() const { return Label5_; }
    QLabel* Label6() const { return Label6_; }
    QLabel* Label3() const { return Label3_; }
    QLabel* lblNyuryok() const { return lblNyuryok_; }
    QLabel* Label10() const { return Label10_; }
    QLabel* lblLV() const { return lblLV_; }
    QLabel* Label9() const { return Label9_; }
    QComboBox* Combo1() const { return Combo1_; }
    QPushButton* Command1() const { return Command1_; }  // "判定する"
    QPushButton* Command2() const { return Command2_; }  // "やり直す"
    QPushButton* Command3() const { return Command3_; }  // "やめる"
    QLabel* Label7() const { return Label7_; }
    QAction* mnuCLR() const { return mnuCLR_; }
    QWidget* client() const { return client_; }

    // Sets a label's caption and lets the label grow to fit it.
    static void setCaption(QLabel* label, const QString& text);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    void chooserSelected(int index);  // Combo1
    void resetLevel();                // mnuCLR

    AppFlags& flags_;
    Settings& settings_;
    MessageService& messages_;
    std::function<void()> closed_;
    bool closedOnce_ = false;

    QWidget* client_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* lblNo_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* lblTOI_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* lblNyuryok_ = nullptr;
    QLabel* Label10_ = nullptr;
    QLabel* lblLV_ = nullptr;
    QLabel* Label9_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QLabel* Label7_ = nullptr;
    QAction* mnuCLR_ = nullptr;
};

}  // namespace tekora
