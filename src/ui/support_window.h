#pragma once
// The support mode: the window `SHIENfm` that shows the formula asked for, as
// text and as a row of move pictures, and the step protocol that waits until
// the user has turned it with the main window's controls.
//
// SupportMode is what "支援モード" runs: it prepares the main window, opens
// the support window and runs the guided solve (solver/guided_solve.h) with
// itself as the host. The guide decides; this file only shows and waits.
//
// One formula step (AwaitFormula): the formula is shown; the interpreter's
// support hook records every move the user makes into supportEntered and
// raises supportState to 1 once as many characters as the formula has were
// entered. The step then judges: the same moves complete the step; anything
// else is turned back (InverseFormula) and asked for again with the message
// "入力が違います｡もう一度回してください｡ ". "次の式" judges the entry at once,
// "任せる" lets the program turn the formula (only before its first move),
// "やめる" quits. The waits sleep until a handler changes supportState.
//
// Beyond the plain protocol:
//   - closing the window by its frame acts like "やめる";
//   - the mode claims the main window (beginMode), so neither "支援モード" nor
//     "自動解法" can start a second run inside a waiting one;
//   - every start disables the four main-window buttons, also when the window
//     is still open from the previous run;
//   - a cube no turning produces is refused before anything changes;
//   - a missing or unreadable picture shows a stand-in drawn by the program;
//     each picture is read from disk once;
//   - "次の式" and "任せる" do nothing while no formula is being asked for.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "solver/guided_solve.h"
#include "storage/settings_file.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tekora {

class MAINFM;

// The move pictures "Img<move>.bmp" of a folder, each read once. A file that
// is missing or cannot be read gives a stand-in that names the move.
class MovePictureCache {
  public:
    explicit MovePictureCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

    const QPixmap& picture(const std::string& move);
    // The picture every slot shows before the first formula.
    static QPixmap placeholder();
    static QPixmap standIn(const QString& move);
    // How many files were read (each move at most once).
    int filesRead() const { return filesRead_; }

  private:
    std::filesystem::path directory_;
    std::map<std::string, QPixmap> pictures_;
    int filesRead_ = 0;
};

class SHIENfm : public QWidget {
    Q_OBJECT

  public:
    // Design sizes in twips: the window as designed, and the client area the
    // controls need (the buttons end at 5175).
    static constexpr int kWidthTwips = 7695;
    static constexpr int kHeightTwips = 5490;
    static constexpr int kClientWidthTwips = 7575;
    static constexpr int kClientHeightTwips = 5265;
    static constexpr int kPictureSlots = 18;

    // Places itself from settings lines 9-10 and stores its place there when
    // it closes. `settings` must outlive the window.
    explicit SHIENfm(Settings& settings, QWidget* parent = nullptr);

    void storePosition();
    // The move pictures of `formula`, in order, into the slots from the first;
    // later slots keep what they showed.
    void ShowMovePictures(const std::string& formula, MovePictureCache& cache);
    void clearPictures();

    QLabel* lblKEIKA() const { return lblKEIKA_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label2(int i) const { return Label2_.at(i); }
    QLabel* lblSHIKI() const { return lblSHIKI_; }
    QGroupBox* Frame1() const { return Frame1_; }
    QLabel* Image1(int i) const { return Image1_.at(i); }
    QLabel* Label4() const { return Label4_; }
    QPushButton* Command1() const { return Command1_; }  // "次の式"
    QPushButton* Command2() const { return Command2_; }  // "任せる"
    QPushButton* Command3() const { return Command3_; }  // "やめる"

  signals:
    // The window system's close box: the owner treats it like "やめる".
    void closeRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Settings& settings_;
    QLabel* lblKEIKA_ = nullptr;
    QLabel* Label1_ = nullptr;
    std::array<QLabel*, 2> Label2_{};
    QLabel* lblSHIKI_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    std::array<QLabel*, kPictureSlots> Image1_{};
    QLabel* Label4_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
};

class SupportMode : public QObject, public GuidedSolveHost {
    Q_OBJECT

  public:
    // Connects "支援モード" of `main` and shows the item.
    explicit SupportMode(MAINFM& main);

    // "支援モード": returns when the guided solve is over or quit.
    void start();
    // The step protocol of one formula.
    void AwaitFormula(const std::string& formula);
    // Shows the support window (creating it, restored and blanked, when it is
    // not open) and disables the four main-window buttons.
    void openWindow();

    // The buttons of the support window.
    void nextFormula();  // "次の式"
    void handOver();     // "任せる"
    void quit();         // "やめる" (and the close box)

    SHIENfm* window() const { return window_; }
    MovePictureCache& pictures() { return pictures_; }
    bool awaiting() const { return awaiting_; }

    // GuidedSolveHost.
    void askFor(std::string_view formula) override { AwaitFormula(std::string(formula)); }
    void explain(const std::string& text) override;
    void clearFormulaTexts() override;
    void execute(std::string_view formula) override;
    void showMessage(const UserText& text) override;
    void setProgress(const UserText& text) override;
    void stopTimer() override;

  private:
    void enableMainButtons(bool enabled);
    void showEntered(const std::string& entered);

    MAINFM& main_;
    MovePictureCache pictures_;
    QPointer<SHIENfm> window_;
    bool awaiting_ = false;
};

}  // namespace tekora
