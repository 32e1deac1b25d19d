#pragma once
// The practice window's choice of timer and what goes with it: which clock
// times the solves (the program's cube, the space bar, typed times, a
// Stackmat), how long Space is held before the clock may start, whether the
// inspection's calls are played, the box for typed times, and a line that
// tells how the chosen timer is used or what keeps it from working.

#include <QWidget>

#include "practice/solve_record.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tekora {

class TimerSourcePanel : public QWidget {
    Q_OBJECT

  public:
    explicit TimerSourcePanel(QWidget* parent);

    practice::SolveSource source() const;
    void setSource(practice::SolveSource source);
    int holdMs() const;
    void setHoldMs(int ms);
    bool tonesOn() const;
    void setTonesOn(bool on);

    // The line under the controls: how to use the timer, or its trouble.
    void showNote(const QString& text, bool trouble);
    QString note() const;
    // What the typed-times box holds; cleared once recorded.
    QString typedText() const;
    void clearTyped();
    // Typing goes to the typed-times box.
    void focusTypedBox();

    // The choices are kept while a solve is under way.
    void setChoicesEnabled(bool enabled);

  signals:
    void sourceChosen(practice::SolveSource source);
    void holdMsChanged(int ms);
    void tonesChanged(bool on);
    // "記録" or Enter in the box.
    void typedTimesEntered();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showPartsFor(practice::SolveSource source);

    QComboBox* sourceBox_ = nullptr;
    QLabel* holdLabel_ = nullptr;
    QDoubleSpinBox* holdBox_ = nullptr;
    QCheckBox* tonesBox_ = nullptr;
    QPlainTextEdit* typedBox_ = nullptr;
    QPushButton* recordTypedButton_ = nullptr;
    QLabel* noteLabel_ = nullptr;
};

// The source's name as the list and the chooser show it.
QString timerSourceName(practice::SolveSource source);

}  // namespace tekora
