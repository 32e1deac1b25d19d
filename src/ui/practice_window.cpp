/*
 * Builds the practice window's widgets and provides its dialog and message helpers. The
 * constructor builds every control, sizes the window to 64 by 42 font heights capped to the
 * screen, then fills the session box, loads the session and sets enabled states. updateEnabled
 * ties controls to two things: the running_ flag and the selected solve's penalty. It runs again
 * on every selection change and every model data change. reportWrite turns a store write status
 * into a warning, and re-reads the store when a session or solve has vanished. Keys no control
 * takes are offered to the owner through keyNotTaken.
 */
#include "ui/practice_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <initializer_list>
#include <string_view>

#include "ui/japanese_font.h"
#include "ui/practice_charts_view.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_stats_table.h"
#include "ui/window_placement.h"

namespace tekora {

namespace {

constexpr double kTextPoints = 9;
constexpr double kScramblePoints = 13;
constexpr double kClockPoints = 36;

// Must match the context given to QT_TRANSLATE_NOOP below, or translate() will not find the entry.
constexpr char kContext[] = "tekora::PracticeWindow";
// The store keeps its default name in Japanese; it is shown translated.
constexpr const char* kDefaultNameText = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "セッション1");
// Checked at compile time, so the text marked for translation is exactly the name the store
// writes, and the comparison in shownSessionName can match it.
static_assert(std::string_view(kDefaultNameText) == practice::kDefaultSessionName);

}  // namespace

// Translates only a name exactly equal to the store's default. Every other name is shown as
// stored.
QString PracticeWindow::shownSessionName(const std::string& name) {
    if (name == practice::kDefaultSessionName) {
        return QCoreApplication::translate(kContext, kDefaultNameText);
    }
    return QString::fromStdString(name);
}

PracticeWindow::PracticeWindow(practice::PracticeStore& store, std::int64_t sessionId,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), sessionId_(sessionId) {
    setObjectName(QStringLiteral("PracticeWindow"));
    setWindowTitle(tr("練習"));
    setFont(japaneseFont(kTextPoints));
    // The controls must exist before fillSessionBox and loadSession, which write into them.
    buildControls();

    const QFontMetrics metrics(font());
    // For example, a font 16 pixels high gives 1024 by 672, which is then cut to the screen's
    // available area.
    QSize size(metrics.height() * 64, metrics.height() * 42);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    resize(size);

    fillSessionBox();
    loadSession();
    updateEnabled();
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::keyPressEvent(QKeyEvent* event) {
    // Starts the event out ignored so that only an explicit accept by a keyNotTaken receiver
    // counts as taken. Otherwise QWidget's own handling gets the key.
    event->ignore();
    emit keyNotTaken(event);
    if (!event->isAccepted()) QWidget::keyPressEvent(event);
}

// The session row; the solve panel with the statistics beside it; the list
// and the charts side by side below, sharing what room there is.
void PracticeWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSessionRow());

    auto* top = new QHBoxLayout;
    top->addWidget(buildSolvePanel(), 1);
    // Fixed vertical policy: the table is exactly as tall as its sizeHint, which counts only
    // visible rows.
    statsTable_ = new PracticeStatsTable(this);
    statsTable_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Kept at the top; the solve panel's stretching last grid row takes up any height beside a
    // tall table.
    top->addWidget(statsTable_, 0, Qt::AlignTop);
    layout->addLayout(top);

    split_ = new QSplitter(Qt::Horizontal, this);
    // Neither the list nor the charts can be dragged down to nothing.
    split_->setChildrenCollapsible(false);
    split_->addWidget(buildSolveList());
    charts_ = makePracticeCharts(split_);
    split_->addWidget(charts_);
    // Equal stretch factors share any later change in width evenly between the two panes.
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 1);
    layout->addWidget(split_, 1);

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("status"));
    // Plain text, so error messages from the store are never read as markup.
    statusLabel_->setTextFormat(Qt::PlainText);
    statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(statusLabel_);
}

QWidget* PracticeWindow::buildSessionRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("セッション"), row));
    sessionBox_ = new QComboBox(row);
    sessionBox_->setObjectName(QStringLiteral("sessionBox"));
    // Grows to the longest session name, but is never narrower than 12 characters.
    sessionBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    sessionBox_->setMinimumContentsLength(12);
    layout->addWidget(sessionBox_, 1);
    const auto button = [row, layout](const char* name, const QString& text) {
        auto* b = new QPushButton(text, row);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        return b;
    };
    newSessionButton_ = button("newSession", tr("新規…"));
    renameSessionButton_ = button("renameSession", tr("名前の変更…"));
    deleteSessionButton_ = button("deleteSession", tr("削除…"));
    // Leaves a gap of one font height between the session buttons and the file buttons.
    layout->addSpacing(metricsSpacing());
    importButton_ = button("import", tr("読み込み…"));
    exportButton_ = button("export", tr("書き出し…"));

    // activated fires only on the user's choice, not on programmatic index changes. Each item's
    // data holds its session id.
    connect(sessionBox_, &QComboBox::activated, this,
            [this](int index) { switchToSession(sessionBox_->itemData(index).toLongLong()); });
    connect(newSessionButton_, &QPushButton::clicked, this, &PracticeWindow::createSession);
    connect(renameSessionButton_, &QPushButton::clicked, this, &PracticeWindow::renameSession);
    connect(deleteSessionButton_, &QPushButton::clicked, this, &PracticeWindow::deleteSession);
    connect(importButton_, &QPushButton::clicked, this, &PracticeWindow::chooseImport);
    connect(exportButton_, &QPushButton::clicked, this, &PracticeWindow::chooseExport);
    return row;
}

int PracticeWindow::metricsSpacing() const {
    return QFontMetrics(font()).height();
}

QWidget* PracticeWindow::buildSolvePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("solvePanel"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    const auto selectable = [panel](const char* name, double points) {
        auto* label = new QLabel(panel);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setFont(japaneseFont(points));
        label->setWordWrap(true);
        return label;
    };
    grid->addWidget(new QLabel(tr("スクランブル"), panel), 0, 0, Qt::AlignTop);
    programScrambleLabel_ = selectable("programScramble", kScramblePoints);
    wcaScrambleLabel_ = selectable("wcaScramble", kScramblePoints);
    // A line each, kept while no scramble is shown, so that the first one
    // moves nothing below it.
    for (QLabel* label : {programScrambleLabel_, wcaScrambleLabel_}) {
        // One line of minimum height keeps an empty label from collapsing. Without it, the first
        // scramble shown would push everything below it down.
        label->setMinimumHeight(QFontMetrics(label->font()).lineSpacing());
    }
    grid->addWidget(programScrambleLabel_, 0, 1, 1, 3);
    grid->addWidget(wcaScrambleLabel_, 1, 1, 1, 3);

    clockLabel_ = new QLabel(QStringLiteral("0.00"), panel);
    clockLabel_->setObjectName(QStringLiteral("clock"));
    clockLabel_->setTextFormat(Qt::PlainText);
    clockLabel_->setFont(japaneseFont(kClockPoints, true));
    clockLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As wide as "000.00", so the clock keeps its width as times grow past 100 seconds.
    clockLabel_->setMinimumWidth(
        QFontMetrics(clockLabel_->font()).horizontalAdvance(QStringLiteral("000.00")));
    grid->addWidget(clockLabel_, 2, 1);
    verdictLabel_ = selectable("verdict", kScramblePoints);
    grid->addWidget(verdictLabel_, 2, 2, 1, 2);

    auto* buttons = new QHBoxLayout;
    scrambleButton_ = new QPushButton(tr("スクランブル"), panel);
    scrambleButton_->setObjectName(QStringLiteral("scramble"));
    abandonButton_ = new QPushButton(tr("やめる"), panel);
    abandonButton_->setObjectName(QStringLiteral("abandon"));
    inspectionBox_ = new QCheckBox(tr("インスペクション"), panel);
    inspectionBox_->setObjectName(QStringLiteral("inspection"));
    // Checked before the toggled connection below is made, so this emits no inspectionChanged.
    inspectionBox_->setChecked(true);
    buttons->addWidget(scrambleButton_);
    buttons->addWidget(abandonButton_);
    buttons->addWidget(inspectionBox_);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);  // room beside a tall statistics table stays below

    connect(scrambleButton_, &QPushButton::clicked, this, &PracticeWindow::scrambleRequested);
    connect(abandonButton_, &QPushButton::clicked, this, &PracticeWindow::abandonRequested);
    connect(inspectionBox_, &QCheckBox::toggled, this, &PracticeWindow::inspectionChanged);
    return panel;
}

QWidget* PracticeWindow::buildSolveList() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    // The model is parented to the window rather than the view.
    model_ = new PracticeSolvesModel(this);
    solvesView_ = new QTableView(box);
    solvesView_->setObjectName(QStringLiteral("solves"));
    solvesView_->setModel(model_);
    solvesView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    solvesView_->setSelectionMode(QAbstractItemView::SingleSelection);
    solvesView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    solvesView_->setWordWrap(false);
    solvesView_->setAlternatingRowColors(true);
    solvesView_->verticalHeader()->hide();
    // Rows of one height: the view never asks a row for its size, so a long
    // session scrolls as fast as a short one.
    solvesView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Same row height as the statistics table: the font height plus 6 pixels.
    solvesView_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    solvesView_->horizontalHeader()->setStretchLastSection(true);
    {
        const QFontMetrics metrics(font());
        // A column's width is its text plus one font height of padding.
        const auto widthOf = [&metrics](const QString& sample) {
            return metrics.horizontalAdvance(sample) + metrics.height();
        };
        // One sample per model column, in column order. The last one is empty because that column
        // stretches.
        const QString samples[PracticeSolvesModel::kColumnCount] = {
            QStringLiteral("000000"),
            QStringLiteral("000.00+"),
            QStringLiteral("DNF"),
            QStringLiteral("000"),
            QStringLiteral("000"),
            QStringLiteral("R U' F2 R' U R2 F' U2 R U'"),
            QStringLiteral("0000-00-00 00:00:00"),
            QString()};
        // Stops before the last column, which setStretchLastSection sizes.
        for (int column = 0; column + 1 < PracticeSolvesModel::kColumnCount; ++column) {
            // Takes the wider of the sample and the header text, so neither is cut off.
            solvesView_->setColumnWidth(
                column, std::max(widthOf(samples[column]),
                                 widthOf(model_->headerData(column, Qt::Horizontal).toString())));
        }
    }
    layout->addWidget(solvesView_, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [box, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    plusTwoButton_ = button("plusTwo", QStringLiteral("+2"));
    // Checkable, so the buttons can show the selected solve's penalty. updateEnabled sets their
    // checked state.
    plusTwoButton_->setCheckable(true);
    dnfButton_ = button("dnf", QStringLiteral("DNF"));
    dnfButton_->setCheckable(true);
    commentButton_ = button("comment", tr("コメント…"));
    deleteSolveButton_ = button("deleteSolve", tr("記録の削除…"));
    buttons->addStretch(1);
    layout->addLayout(buttons);

    plusTwoAction_ = new QAction(QStringLiteral("+2"), this);
    plusTwoAction_->setCheckable(true);
    dnfAction_ = new QAction(QStringLiteral("DNF"), this);
    dnfAction_->setCheckable(true);
    commentAction_ = new QAction(tr("コメント…"), this);
    deleteSolveAction_ = new QAction(tr("記録の削除…"), this);
    // Delete reaches this action only while the solve list itself has focus, since it is a
    // WidgetShortcut added to the view.
    deleteSolveAction_->setShortcut(QKeySequence::Delete);
    deleteSolveAction_->setShortcutContext(Qt::WidgetShortcut);
    solvesView_->addAction(deleteSolveAction_);
    solvesView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(solvesView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right-click outside every row shows no menu.
        const QModelIndex index = solvesView_->indexAt(at);
        if (!index.isValid()) return;
        // Selects the clicked row first, so the actions apply to it. The selection change runs
        // updateEnabled, which sets the actions' enabled and checked states before the menu opens.
        selectRow(index.row());
        QMenu menu(this);
        menu.addAction(plusTwoAction_);
        menu.addAction(dnfAction_);
        menu.addAction(commentAction_);
        menu.addSeparator();
        menu.addAction(deleteSolveAction_);
        menu.exec(solvesView_->viewport()->mapToGlobal(at));
    });

    // The button and the menu action both go through the same togglePenalty.
    const auto plusTwo = [this] { togglePenalty(practice::Penalty::PlusTwo); };
    const auto dnf = [this] { togglePenalty(practice::Penalty::Dnf); };
    connect(plusTwoButton_, &QPushButton::clicked, this, plusTwo);
    connect(plusTwoAction_, &QAction::triggered, this, plusTwo);
    connect(dnfButton_, &QPushButton::clicked, this, dnf);
    connect(dnfAction_, &QAction::triggered, this, dnf);
    connect(commentButton_, &QPushButton::clicked, this, &PracticeWindow::editComment);
    connect(commentAction_, &QAction::triggered, this, &PracticeWindow::editComment);
    connect(deleteSolveButton_, &QPushButton::clicked, this, &PracticeWindow::deleteSolve);
    connect(deleteSolveAction_, &QAction::triggered, this, &PracticeWindow::deleteSolve);
    // Re-runs updateEnabled on any selection or model data change, so the checks always follow the
    // selected solve's penalty.
    connect(solvesView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PracticeWindow::updateEnabled);
    connect(model_, &QAbstractItemModel::dataChanged, this, &PracticeWindow::updateEnabled);
    return box;
}

bool PracticeWindow::inspectionEnabled() const {
    return inspectionBox_->isChecked();
}

void PracticeWindow::setInspectionEnabled(bool on) {
    inspectionBox_->setChecked(on);
}

void PracticeWindow::showScramble(const QString& programNotation, const QString& wcaNotation) {
    programScrambleLabel_->setText(programNotation);
    wcaScrambleLabel_->setText(wcaNotation);
}

void PracticeWindow::showClock(const QString& text) {
    clockLabel_->setText(text);
}

void PracticeWindow::showVerdict(const QString& text) {
    verdictLabel_->setText(text);
}

void PracticeWindow::setSolveRunning(bool running) {
    // Records the flag first, because updateEnabled reads running_.
    running_ = running;
    updateEnabled();
}

int PracticeWindow::selectedRow() const {
    const QModelIndexList rows = solvesView_->selectionModel()->selectedRows();
    // SingleSelection allows at most one selected row; -1 means none is selected.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void PracticeWindow::selectRow(int row) {
    solvesView_->selectRow(row);
}

void PracticeWindow::updateEnabled() {
    const bool idle = !running_;
    // These are disabled while a solve runs. Renaming and exporting stay available.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             sessionBox_, newSessionButton_, deleteSessionButton_, importButton_, inspectionBox_}) {
        widget->setEnabled(idle);
    }
    abandonButton_->setEnabled(running_);

    const int row = selectedRow();
    const bool selected = row >= 0;
    // With nothing selected, None leaves both penalty checks off.
    const practice::Penalty penalty =
        selected ? model_->solveAt(row).penalty : practice::Penalty::None;
    for (QPushButton* button : {plusTwoButton_, dnfButton_, commentButton_}) {
        button->setEnabled(selected);
    }
    for (QAction* action : {plusTwoAction_, dnfAction_, commentAction_}) {
        action->setEnabled(selected);
    }
    plusTwoButton_->setChecked(penalty == practice::Penalty::PlusTwo);
    plusTwoAction_->setChecked(penalty == practice::Penalty::PlusTwo);
    dnfButton_->setChecked(penalty == practice::Penalty::Dnf);
    dnfAction_->setChecked(penalty == practice::Penalty::Dnf);
    // Deleting a solve needs both a selection and no solve running.
    deleteSolveButton_->setEnabled(selected && idle);
    deleteSolveAction_->setEnabled(selected && idle);
}

const practice::SessionStatistics& PracticeWindow::statistics() const {
    // Returns the tracker's figures as they are, without recomputing them.
    return tracker_.statistics();
}

void PracticeWindow::updateStatistics() {
    const auto& solves = model_->solves();
    // The model's last solve gives the current single. An empty session passes nullopt, so no
    // current single is shown.
    statsTable_->showStatistics(tracker_.statistics(),
                                solves.empty() ? std::nullopt : std::optional(solves.back()));
}

QRect PracticeWindow::placement() const {
    // Both placement methods delegate to the window_placement helpers.
    return keptPlacement(*this);
}

void PracticeWindow::setPlacement(const QRect& rect) {
    restorePlacement(*this, rect);
}

void PracticeWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show sets the split; later shows keep whatever sizes the user dragged to.
    if (splitSet_) return;
    // Halves, whatever width the list would like for itself.
    splitSet_ = true;
    // For example, a width of 901 gives 450 and 451, so the two sizes always add up to the full
    // width.
    const int half = split_->width() / 2;
    split_->setSizes({half, split_->width() - half});
}

void PracticeWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // closed is emitted only when the close was accepted.
    if (event->isAccepted()) emit closed();
}

// --- Dialogs ---------------------------------------------------------------------

bool PracticeWindow::askYesNo(const QString& title, const QString& text) {
    // Created with no standard buttons, so that the buttons added below carry translated labels.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(tr("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("いいえ"), QMessageBox::NoRole);
    // Enter and Escape both answer no, and closing the box counts as no too, since clickedButton
    // is then the escape button.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> PracticeWindow::askText(const QString& title, const QString& label,
                                               const QString& initial) {
    QInputDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(tr("OK"));
    dialog.setCancelButtonText(tr("キャンセル"));
    // Cancelling gives nullopt. OK with an empty field gives an empty string, which callers can
    // tell apart from cancelling.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

void PracticeWindow::warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, tr("練習"), text, QMessageBox::NoButton, this);
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.exec();
}

void PracticeWindow::inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, tr("練習"), text, QMessageBox::NoButton, this);
    box.addButton(tr("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool PracticeWindow::reportWrite(practice::WriteStatus status, const std::string& error,
                                 const std::optional<QString>& name) {
    using practice::WriteStatus;
    // Saved and NotSaved both return true with no message; every other status warns and returns
    // false.
    switch (status) {
        case WriteStatus::Saved:
        case WriteStatus::NotSaved:
            return true;
        case WriteStatus::NameTaken:
            warn(tr("「%1」という名前のセッションはもうあります。別の名前にしてください。")
                     .arg(name.value_or(QString())));
            break;
        case WriteStatus::NotFound: {
            warn(
                tr("そのセッションか記録はもうありません。"
                   "別に開いているプログラムが消したのかもしれません。"));
            // Show what the store holds now.
            const std::int64_t before = sessionId_;
            fillSessionBox();
            reloadSession();
            // Tells the owner only when re-reading the store left a different session shown.
            if (sessionId_ != before) emit sessionChanged(sessionId_);
            break;
        }
        case WriteStatus::Invalid:
            // An empty name given gets its own message. Any other invalid value, or a write with
            // no name, gets the general one.
            warn(name && name->isEmpty() ? tr("名前が空です。名前を入れてください。")
                                         : tr("その値は記録できません。"));
            break;
        case WriteStatus::Busy:
            warn(
                tr("ほかのプログラムが練習の記録を使っています。何も変えていません。"
                   "しばらくしてからやり直してください。"));
            break;
        case WriteStatus::Failed:
            warn(tr("練習の記録に書き込めませんでした。何も変えていません。\n%1")
                     .arg(QString::fromStdString(error)));
            break;
    }
    return false;
}

QString PracticeWindow::sessionName() const {
    // The combo box's current text: the name as shown, so the default name appears translated.
    return sessionBox_->currentText();
}

}  // namespace tekora
