#pragma once
// The support mode: the window `SupportWindow` that shows the formula asked for, as
// text and as a row of move pictures, and the step protocol that waits until
// the user has turned it with the main window's controls.
//
// SupportMode is what "支援モード" runs: it prepares the main window, opens
// the support window and runs the guided solve (solver/guided_solve.h) with
// itself as the host. The guide decides; this file only shows and waits.
//
// One formula step (awaitFormula): the formula is shown; the support entry
// (solver/support_entry.h), fed by the interpreter's reports, records every
// move the user makes and is complete once as many characters as the formula
// has were entered. The step then judges: the same moves complete the step; anything
// else is turned back (invertFormula) and asked for again with the message
// "入力が違います｡もう一度回してください｡ ". "次の式" judges the entry at once,
// "任せる" lets the program turn the formula (only before its first move),
// "やめる" quits. The waits sleep until a handler changes the entry's state.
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

class MainWindow;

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

class SupportWindow : public QWidget {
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
    explicit SupportWindow(Settings& settings, QWidget* parent = nullptr);

    void storePosition();
    // The move pictures of `formula`, in order, into the slots from the first;
    // later slots keep what they showed.
    void showMovePictures(const std::string& formula, MovePictureCache& cache);
    void clearPictures();

    QLabel* progressLabel() const { return progressLabel_; }
    QLabel* instructionLabel() const { return instructionLabel_; }
    QLabel* fieldCaption(int i) const { return fieldCaptions_.at(i); }
    QLabel* formulaLabel() const { return formulaLabel_; }
    QGroupBox* pictureFrame() const { return pictureFrame_; }
    QLabel* movePicture(int i) const { return movePictures_.at(i); }
    QLabel* enteredLabel() const { return enteredLabel_; }
    QPushButton* nextButton() const { return nextButton_; }          // "次の式"
    QPushButton* handOverButton() const { return handOverButton_; }  // "任せる"
    QPushButton* quitButton() const { return quitButton_; }          // "やめる"

  signals:
    // The window system's close box: the owner treats it like "やめる".
    void closeRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Settings& settings_;
    QLabel* progressLabel_ = nullptr;
    QLabel* instructionLabel_ = nullptr;
    std::array<QLabel*, 2> fieldCaptions_{};
    QLabel* formulaLabel_ = nullptr;
    QGroupBox* pictureFrame_ = nullptr;
    std::array<QLabel*, kPictureSlots> movePictures_{};
    QLabel* enteredLabel_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* handOverButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
};

class SupportMode : public QObject, public GuidedSolveHost {
    Q_OBJECT

  public:
    // Connects "支援モード" of `main` and shows the item.
    explicit SupportMode(MainWindow& main);

    // "支援モード": returns when the guided solve is over or quit.
    void start();
    // The step protocol of one formula.
    void awaitFormula(const std::string& formula);
    // Shows the support window (creating it, restored and blanked, when it is
    // not open) and disables the four main-window buttons.
    void openWindow();

    // The buttons of the support window.
    void nextFormula();  // "次の式"
    void handOver();     // "任せる"
    void quit();         // "やめる" (and the close box)

    SupportWindow* window() const { return window_; }
    MovePictureCache& pictures() { return pictures_; }
    bool awaiting() const { return awaiting_; }
    SupportEntry& entry() { return entry_; }

    // The interpreter's reports, passed on by the main window: the entry of
    // the formula asked for is kept (support_entry.h) and shown.
    void moveStarting(std::string_view move);
    void formulaEnded();

    // GuidedSolveHost.
    void askFor(std::string_view formula) override { awaitFormula(std::string(formula)); }
    void explain(const std::string& text) override;
    void clearFormulaTexts() override;
    void execute(std::string_view formula) override;
    void showMessage(const UserText& text) override;
    void setProgress(const UserText& text) override;
    void stopTimer() override;

  private:
    void enableMainButtons(bool enabled);
    void showEntered(const std::string& entered);

    MainWindow& main_;
    MovePictureCache pictures_;
    QPointer<SupportWindow> window_;
    SupportEntry entry_;
    bool awaiting_ = false;
};

}  // namespace tekora
