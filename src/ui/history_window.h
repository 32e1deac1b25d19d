#pragma once
// The history window `HistoryWindow`: the list of executed moves and the box in
// which the user types a formula to execute.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "storage/settings_file.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tekora {

// Runs a formula on the cube: the main window's runFormula.
using FormulaRunner = std::function<void(const std::string& formula)>;
// Told when the user hides the window ("閉じる" or the window system's close),
// with false, so that the main window's check box follows.
using VisibilityFunction = std::function<void(bool visible)>;

// The typed text of "式入力" as a formula, read by readTypedFormula (the
// command line's --formula reads the same way): outer blanks removed, the face
// letters r u f l b d upper-cased, and "+" supplied after every character not
// followed by "+", "-" or "2" ("ru2F-" -> "R+U2F-", "R U" -> "R+ +U+").
// Empty when nothing but blanks was typed.
QString typedFormulaToMoves(const QString& typed);

class HistoryWindow : public QWidget {
    Q_OBJECT

  public:
    // Design sizes in twips.
    static constexpr int kWidthTwips = 8970;
    static constexpr int kHeightTwips = 2535;

    // Places itself from settings lines 3-4 (16-bit twips). `settings` must
    // outlive the window.
    HistoryWindow(Settings& settings, FormulaRunner runFormula, VisibilityFunction visibility = {},
                  QWidget* parent = nullptr);

    // Adds the line the interpreter built for one formula: to the last line
    // while both are short, otherwise as a new line; keeps the newest lines in
    // view.
    void appendLine(const std::string& text);
    void appendLine(const QString& text);

    // "履歴クリア".
    void clearList();
    // Writes the window's left and top edges to settings lines 3-4.
    void storePosition();

    QLabel* captionLabel() const { return label_; }
    QLineEdit* formulaEdit() const { return text_; }
    QPushButton* enterButton() const { return enter_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* closeButton() const { return close_; }
    QListWidget* historyList() const { return list_; }

  protected:
    // The window system's close hides the window, like "閉じる".
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void enterTypedFormula();  // "式入力"
    void hideByUser();         // "閉じる"
    void scrollToPendingTop();

    int pendingTopRow_ = -1;  // the top line appendLine asked for, applied on showing

    Settings& settings_;
    FormulaRunner runFormula_;
    VisibilityFunction visibility_;
    QLabel* label_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* enter_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* close_ = nullptr;
    QListWidget* list_ = nullptr;
};

// The main window's hold on the history window: created the first time it is
// used, afterwards only shown and hidden until the holder goes.
class HistoryWindowHolder {
  public:
    HistoryWindowHolder(Settings& settings, FormulaRunner runFormula,
                        VisibilityFunction visibility = {}, QWidget* parent = nullptr);
    ~HistoryWindowHolder();

    HistoryWindow& window();  // creates it on first use
    bool exists() const { return !window_.isNull(); }

    void appendLine(const std::string& text) { window().appendLine(text); }
    void show();
    void hide();  // does not create the window
    void clearList() { window().clearList(); }
    // Settings lines 3-4 from the window (creating it when it never existed,
    // which normalises the lines to the place it would open at).
    void storePosition() { window().storePosition(); }

  private:
    Settings& settings_;
    FormulaRunner runFormula_;
    VisibilityFunction visibility_;
    QWidget* parent_;
    QPointer<HistoryWindow> window_;  // a parent may delete it first
};

}  // namespace tekora
