/*
 * Lets the user choose the turn animation's speed from the radio buttons built from kSpeedOptions.
 * The constructor lays the controls out in twips and checks the option whose delay matches
 * flags_.animDelayMs. Each toggle records that option's delay in chosenDelay_. "決定" writes the
 * delay into the flags, while "キャンセル" closes the dialog and leaves them alone.
 */
#include "ui/speed_dialog.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "ui/japanese_font.h"
#include "ui/window_placement.h"

namespace tekora {

namespace {

// The index into kSpeedOptions used when the stored delay matches no option.
constexpr int kStandardOption = 0;

}  // namespace

SpeedDialog::SpeedDialog(AppFlags& flags, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      flags_(flags) {
    setObjectName(QStringLiteral("SpeedDialog"));
    setWindowTitle(tr("動作表示の設定"));
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    setFont(japaneseFont(9.75));

    label_ = new QLabel(tr("回転動作のスピード"), this);
    label_->setObjectName(QStringLiteral("captionLabel"));
    label_->setFont(japaneseFont(11.25));
    label_->move(twipsToPixels(1080), twipsToPixels(360));
    label_->adjustSize();

    // options_[i] holds the button for kSpeedOptions[i], so the same index serves both.
    for (std::size_t i = 0; i < kSpeedOptions.size(); ++i) {
        const SpeedOption& option = kSpeedOptions[i];
        auto* button = new QRadioButton(tr(option.caption), this);
        button->setObjectName(QStringLiteral("speedOption(%1)").arg(i));
        button->setGeometry(twipsRect(option.left, option.top, option.width, option.height));
        // Selecting an option, by the user or below, sets chosenDelay.
        connect(button, &QRadioButton::toggled, this, [this, delay = option.delayMs](bool on) {
            if (on) chosenDelay_ = delay;
        });
        options_[i] = button;
    }

    decide_ = new QPushButton(tr("決定"), this);
    decide_->setObjectName(QStringLiteral("decideButton"));
    decide_->setGeometry(twipsRect(960, 2280, 1095, 495));
    cancel_ = new QPushButton(tr("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setGeometry(twipsRect(2520, 2280, 1095, 495));
    connect(decide_, &QPushButton::clicked, this, &SpeedDialog::decide);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // If two options share a delay, the later one is selected.
    int selected = -1;
    for (std::size_t i = 0; i < kSpeedOptions.size(); ++i) {
        if (kSpeedOptions[i].delayMs == flags_.animDelayMs) selected = static_cast<int>(i);
    }
    if (selected < 0) {
        // An unknown delay (a hand-edited settings file) becomes the standard
        // one at once, whatever the user does with the dialog.
        selected = kStandardOption;
        flags_.animDelayMs = kSpeedOptions[kStandardOption].delayMs;
    }
    // chosenDelay_ starts at the current delay, so pressing "決定" without a change keeps that
    // delay.
    options_[selected]->setChecked(true);
    chosenDelay_ = kSpeedOptions[selected].delayMs;
}

void SpeedDialog::decide() {
    flags_.animDelayMs = chosenDelay_;
    // A delay of 0 turns animation off: for example, choosing delay 0 sets animEnabled to false.
    flags_.animEnabled = chosenDelay_ != 0;
    accept();
}

}  // namespace tekora
