/*
 * Lets the user choose how solves are timed, and holds the controls each choice needs. The combo
 * box stores each SolveSource as its int data, and source() reads it back. showPartsFor shows the
 * hold time only for the space bar, shows the typed box and its button only for typed times, and
 * sets the note. User choices reach the owner as the signals sourceChosen, holdMsChanged,
 * tonesChanged and typedTimesEntered. typedTimesEntered is sent by the button or by Enter in the
 * typed box, through eventFilter.
 */
#include "ui/timer_source_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace tekora {

using practice::SolveSource;

namespace {

// This is the combo box's order. File has a name below but is not offered here.
constexpr SolveSource kChoices[] = {SolveSource::ScreenCube, SolveSource::SpaceBar,
                                    SolveSource::Typed, SolveSource::Stackmat};

}  // namespace

QString timerSourceName(SolveSource source) {
    switch (source) {
        case SolveSource::ScreenCube:
            return QCoreApplication::translate("tekora::TimerSourcePanel", "画面のキューブ");
        case SolveSource::SpaceBar:
            return QCoreApplication::translate("tekora::TimerSourcePanel", "スペースキー");
        case SolveSource::Typed:
            return QCoreApplication::translate("tekora::TimerSourcePanel", "手入力");
        case SolveSource::Stackmat:
            return QCoreApplication::translate("tekora::TimerSourcePanel", "スタックマット");
        case SolveSource::File:
            return QCoreApplication::translate("tekora::TimerSourcePanel", "読み込み");
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return {};
}

TimerSourcePanel::TimerSourcePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("timerSourcePanel"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("計時"), this));
    sourceBox_ = new QComboBox(this);
    sourceBox_->setObjectName(QStringLiteral("timerSource"));
    for (const SolveSource source : kChoices) {
        // The enum's int value is the item data that source() and setSource rely on.
        sourceBox_->addItem(timerSourceName(source), static_cast<int>(source));
    }
    row->addWidget(sourceBox_);

    holdLabel_ = new QLabel(tr("押す時間"), this);
    row->addWidget(holdLabel_);
    holdBox_ = new QDoubleSpinBox(this);
    holdBox_->setObjectName(QStringLiteral("holdTime"));
    // 0 to 1 second in 0.05 steps with two decimals; holdMs converts the value to milliseconds.
    holdBox_->setRange(0.0, 1.0);
    holdBox_->setSingleStep(0.05);
    holdBox_->setDecimals(2);
    holdBox_->setSuffix(tr(" 秒"));
    // With 0.3 s, holdMs() gives 300 until the owner calls setHoldMs.
    holdBox_->setValue(0.3);
    holdBox_->setToolTip(
        tr("スペースキーをこの時間押し続けると時計が緑になり、離すと計時が始まります"));
    row->addWidget(holdBox_);

    tonesBox_ = new QCheckBox(tr("8 秒と 12 秒を音で知らせる"), this);
    tonesBox_->setObjectName(QStringLiteral("inspectionTones"));
    tonesBox_->setChecked(true);
    row->addWidget(tonesBox_);
    row->addStretch(1);
    grid->addLayout(row, 0, 0, 1, 2);

    typedBox_ = new QPlainTextEdit(this);
    typedBox_->setObjectName(QStringLiteral("typedTimes"));
    typedBox_->setTabChangesFocus(true);
    typedBox_->setPlaceholderText(tr("12.34、1:02.34、1234、DNF、12.34+ を 1 行に 1 つ"));
    // Three text lines high, plus the frame on both sides and 8 pixels.
    typedBox_->setFixedHeight(QFontMetrics(font()).lineSpacing() * 3 + 2 * typedBox_->frameWidth() +
                              8);
    // The panel filters the box's keys, so Enter can record instead of breaking a line.
    typedBox_->installEventFilter(this);
    grid->addWidget(typedBox_, 1, 0);
    recordTypedButton_ = new QPushButton(tr("記録"), this);
    recordTypedButton_->setObjectName(QStringLiteral("recordTyped"));
    grid->addWidget(recordTypedButton_, 1, 1, Qt::AlignTop);

    noteLabel_ = new QLabel(this);
    noteLabel_->setObjectName(QStringLiteral("timerNote"));
    noteLabel_->setTextFormat(Qt::PlainText);
    noteLabel_->setWordWrap(true);
    grid->addWidget(noteLabel_, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // activated fires only on a choice the user makes, so setSource updates the parts without
    // sending sourceChosen.
    connect(sourceBox_, &QComboBox::activated, this, [this] {
        showPartsFor(source());
        emit sourceChosen(source());
    });
    // valueChanged also fires when setHoldMs changes the value, so holdMsChanged is sent then too.
    connect(holdBox_, &QDoubleSpinBox::valueChanged, this,
            [this] { emit holdMsChanged(holdMs()); });
    connect(tonesBox_, &QCheckBox::toggled, this, &TimerSourcePanel::tonesChanged);
    connect(recordTypedButton_, &QPushButton::clicked, this, &TimerSourcePanel::typedTimesEntered);
    // The panel starts matching the combo box's first item.
    showPartsFor(SolveSource::ScreenCube);
}

SolveSource TimerSourcePanel::source() const {
    return static_cast<SolveSource>(sourceBox_->currentData().toInt());
}

void TimerSourcePanel::setSource(SolveSource source) {
    const int index = sourceBox_->findData(static_cast<int>(source));
    // A source that is not offered, such as File, falls back to index 0, the screen cube.
    sourceBox_->setCurrentIndex(index < 0 ? 0 : index);
    showPartsFor(this->source());
}

int TimerSourcePanel::holdMs() const {
    // Rounded rather than truncated, so a product a hair off 350 still gives 350 for 0.35 s.
    return static_cast<int>(std::lround(holdBox_->value() * 1000));
}

void TimerSourcePanel::setHoldMs(int ms) {
    // The box keeps two decimals and its range: 333 becomes 0.33 s and reads back as 330, while
    // 1500 is held at 1 s.
    holdBox_->setValue(ms / 1000.0);
}

bool TimerSourcePanel::tonesOn() const {
    return tonesBox_->isChecked();
}

void TimerSourcePanel::setTonesOn(bool on) {
    tonesBox_->setChecked(on);
}

void TimerSourcePanel::showNote(const QString& text, bool trouble) {
    noteLabel_->setText(text);
    QPalette palette = noteLabel_->palette();
    palette.setColor(QPalette::WindowText, trouble ? QColor(0xc0, 0x00, 0x00)
                                                   : this->palette().color(QPalette::WindowText));
    noteLabel_->setPalette(palette);
}

QString TimerSourcePanel::note() const {
    return noteLabel_->text();
}

QString TimerSourcePanel::typedText() const {
    return typedBox_->toPlainText();
}

void TimerSourcePanel::clearTyped() {
    typedBox_->clear();
}

void TimerSourcePanel::focusTypedBox() {
    typedBox_->setFocus();
}

void TimerSourcePanel::setChoicesEnabled(bool enabled) {
    // Only the source and the hold time are locked; the tones box and the typed box stay usable.
    sourceBox_->setEnabled(enabled);
    holdBox_->setEnabled(enabled);
}

void TimerSourcePanel::showPartsFor(SolveSource source) {
    const bool spaceBar = source == SolveSource::SpaceBar;
    const bool typed = source == SolveSource::Typed;
    holdLabel_->setVisible(spaceBar);
    holdBox_->setVisible(spaceBar);
    typedBox_->setVisible(typed);
    recordTypedButton_->setVisible(typed);
    switch (source) {
        case SolveSource::ScreenCube:
            showNote(QString(), false);
            break;
        case SolveSource::SpaceBar:
            showNote(tr("スペースキーを押し続け、時計が緑になったら離すと始まります。"
                        "どのキーでも止まり、Esc で取り消します。"),
                     false);
            break;
        case SolveSource::Typed:
            showNote(tr("時間を入力して Enter で記録します。"), false);
            break;
        case SolveSource::Stackmat:
        // For these two sources the note is left as it was.
        case SolveSource::File:
            break;
    }
}

// Enter records what the box holds; Shift+Enter starts another line.
bool TimerSourcePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == typedBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and keypad Enter both count; with Shift, QPlainTextEdit inserts the line break
        // itself.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ShiftModifier)) {
            emit typedTimesEntered();
            // Returning true swallows the key, so no line break goes into the box.
            return true;
        }
    }
    // Other events, and events for other watched objects, go on to the base class.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tekora
