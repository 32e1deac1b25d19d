#pragma once
// The practice window "練習": the timed solves of one session, their
// statistics and charts, the sessions, the files of other timers, and the
// solve panel (scramble, clock, verdict) that the timed-solve flow drives.
//
// The window is the view and the editor of the practice store; it never
// times a solve itself. While a solve runs (setSolveRunning) nothing that
// would pull the session from under the flow can be done: switching,
// creating, deleting or importing sessions, deleting solves.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/cube_state.h"
#include "practice/practice_store.h"
#include "practice/statistics.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QAction;

namespace tekora {

class PracticeChartsView;
class PracticeSolvesModel;
class PracticeStatsTable;
class TimerSourcePanel;

class PracticeWindow : public QWidget {
    Q_OBJECT

  public:
    enum class ExportFormat {
        CsTimerJson,        // csTimer's backup: every session
        TwistyTimerCsv,     // Twisty Timer's backup: every session
        CsTimerSessionCsv,  // csTimer's session CSV: the session shown
    };

    // `store` must outlive the window. A `sessionId` the store does not hold
    // opens the store's practice session instead.
    PracticeWindow(practice::PracticeStore& store, std::int64_t sessionId, QWidget* parent);
    ~PracticeWindow() override;

    std::int64_t currentSessionId() const { return sessionId_; }

    bool inspectionEnabled() const;
    void setInspectionEnabled(bool on);

    // --- The solve panel, driven by the timed-solve flow ---
    // The scramble in the program's notation and in the usual one.
    void showScramble(const QString& programNotation, const QString& wcaNotation);
    // The scrambled cube laid out flat, for checking a real cube against it.
    void showScrambleNet(const Stickers& stickers);
    // The big clock: the countdown "15", "+2", "DNF", a running "12.34";
    // in `colour` (the space bar held: red, then green; the inspection's
    // calls), or the text's own colour when it is invalid.
    void showClock(const QString& text, const QColor& colour = QColor());
    // While a solve of a real cube runs, the clock alone fills the window:
    // nothing else in it moves or is painted again until it ends.
    void setTimingView(bool on);
    bool timingView() const;
    // Beside the clock ("あと 3 手で最短"); empty clears it.
    void showVerdict(const QString& text);
    void setSolveRunning(bool running);
    bool solveRunning() const { return running_; }
    // Reads the session again after the store changed: a solve recorded at
    // its end is only added (the common case), anything else redraws all.
    // Reading costs what the store takes for the whole session (about 0.1 s
    // at 100,000 solves).
    void reloadSession();
    // A solve just recorded into the session shown (with the id the store
    // gave it): added without reading the store again, a few milliseconds
    // however long the session.
    void showRecordedSolve(const practice::Solve& solve);
    // The store opened at last (another program held it) or its practice
    // session found: the sessions and `sessionId`'s solves read anew.
    void showStoredSession(std::int64_t sessionId);

    QPushButton* scrambleButton() const { return scrambleButton_; }  // "スクランブル"
    QPushButton* abandonButton() const { return abandonButton_; }    // "やめる"

    // --- Files of other timers ---
    // Both report to the user what happened (a message, or the status line
    // for a finished export) and return whether it was done.
    bool exportTo(const QString& path, ExportFormat format);
    bool importFrom(const QString& path);

    // --- Place and size, for the owner to keep between runs ---
    // The window's geometry (its normal one when maximised).
    QRect placement() const;
    // Brings it back, sized to fit the screens and moved onto one when the
    // rectangle lies off them all.
    void setPlacement(const QRect& rect);

    // --- Parts, for the owner and the tests ---
    QComboBox* sessionBox() const { return sessionBox_; }
    QPushButton* newSessionButton() const { return newSessionButton_; }
    QPushButton* renameSessionButton() const { return renameSessionButton_; }
    QPushButton* deleteSessionButton() const { return deleteSessionButton_; }
    QPushButton* importButton() const { return importButton_; }
    QPushButton* exportButton() const { return exportButton_; }
    QCheckBox* inspectionBox() const { return inspectionBox_; }
    QLabel* programScrambleLabel() const { return programScrambleLabel_; }
    QLabel* wcaScrambleLabel() const { return wcaScrambleLabel_; }
    QLabel* clockLabel() const { return clockLabel_; }
    QLabel* bigClockLabel() const { return bigClockLabel_; }
    QLabel* scrambleNetLabel() const { return scrambleNetLabel_; }
    TimerSourcePanel* timerPanel() const { return timerPanel_; }
    QLabel* verdictLabel() const { return verdictLabel_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QTableView* solvesView() const { return solvesView_; }
    PracticeSolvesModel* solvesModel() const { return model_; }
    PracticeStatsTable* statisticsTable() const { return statsTable_; }
    PracticeChartsView* charts() const { return charts_; }
    QPushButton* plusTwoButton() const { return plusTwoButton_; }
    QPushButton* dnfButton() const { return dnfButton_; }
    QPushButton* commentButton() const { return commentButton_; }
    QPushButton* deleteSolveButton() const { return deleteSolveButton_; }
    const practice::SessionStatistics& statistics() const;

    // The selected solve's row in the list, or -1.
    int selectedRow() const;
    void selectRow(int row);

    // The name shown for a session: the store's default name translated.
    static QString shownSessionName(const std::string& name);

  signals:
    void scrambleRequested();
    void abandonRequested();
    void sessionChanged(std::int64_t sessionId);
    void inspectionChanged(bool on);
    // The user closed the window (it is hidden, not deleted).
    void closed();
    // A key that none of the window's controls took: the cube's keys turn
    // the main window's cube from here too. Accept it when it was used.
    void keyNotTaken(QKeyEvent* event);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    QWidget* buildSessionRow();
    QWidget* buildSolvePanel();
    QWidget* buildSolveList();
    int metricsSpacing() const;
    void updateEnabled();
    void updateStatistics();

    // Sessions (practice_window_sessions.cpp).
    void fillSessionBox();
    void switchToSession(std::int64_t sessionId);
    void loadSession();
    void showSolves(std::vector<practice::Solve> solves);
    void appendSolves(std::span<const practice::Solve> solves);
    void createSession();
    void renameSession();
    void deleteSession();
    // Solves.
    void togglePenalty(practice::Penalty penalty);
    void editComment();
    void deleteSolve();
    void solveChanged(int row, const practice::Solve& solve);

    // Files (practice_window_files.cpp).
    void chooseExport();
    void chooseImport();

    // Dialogs and messages (practice_window.cpp).
    bool askYesNo(const QString& title, const QString& text);
    std::optional<QString> askText(const QString& title, const QString& label,
                                   const QString& initial);
    void warn(const QString& text);
    void inform(const QString& text);
    // Says why a write changed nothing (NameTaken, NotFound, Invalid,
    // Failed); nothing for Saved and NotSaved. True when it was changed.
    // `name` is the session name a write of a name tried.
    bool reportWrite(practice::WriteStatus status, const std::string& error,
                     const std::optional<QString>& name = std::nullopt);
    QString sessionName() const;

    practice::PracticeStore& store_;
    std::int64_t sessionId_ = 0;
    bool running_ = false;
    practice::StatisticsTracker tracker_;

    QComboBox* sessionBox_ = nullptr;
    QPushButton* newSessionButton_ = nullptr;
    QPushButton* renameSessionButton_ = nullptr;
    QPushButton* deleteSessionButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;

    QLabel* programScrambleLabel_ = nullptr;
    QLabel* wcaScrambleLabel_ = nullptr;
    QLabel* scrambleNetLabel_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    QLabel* bigClockLabel_ = nullptr;
    QLabel* verdictLabel_ = nullptr;
    TimerSourcePanel* timerPanel_ = nullptr;
    QPushButton* scrambleButton_ = nullptr;
    QPushButton* abandonButton_ = nullptr;
    QCheckBox* inspectionBox_ = nullptr;

    QTableView* solvesView_ = nullptr;
    PracticeSolvesModel* model_ = nullptr;
    QPushButton* plusTwoButton_ = nullptr;
    QPushButton* dnfButton_ = nullptr;
    QPushButton* commentButton_ = nullptr;
    QPushButton* deleteSolveButton_ = nullptr;
    QAction* plusTwoAction_ = nullptr;
    QAction* dnfAction_ = nullptr;
    QAction* commentAction_ = nullptr;
    QAction* deleteSolveAction_ = nullptr;

    QSplitter* split_ = nullptr;
    bool splitSet_ = false;
    PracticeStatsTable* statsTable_ = nullptr;
    PracticeChartsView* charts_ = nullptr;
    QLabel* statusLabel_ = nullptr;
};

}  // namespace tekora
