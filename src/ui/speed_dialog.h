#pragma once
// The speed dialog `SpeedDialog`: how fast turns are animated, or not at all. It
// changes only animDelayMs and animEnabled, on "決定"; "キャンセル" and the close
// box leave them as they were.

#include <QDialog>
#include <array>
#include <cstdint>

#include "model/app_flags.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace tekora {

// One option of the dialog: caption, delay in milliseconds, place in twips.
struct SpeedOption {
    const char* caption;
    std::int16_t delayMs;
    int left, top, width, height;
};

// Indexed like speedOption().
inline constexpr std::array<SpeedOption, 6> kSpeedOptions{{
    {QT_TRANSLATE_NOOP("tekora::SpeedDialog", "標準"), 100, 840, 840, 855, 375},
    {QT_TRANSLATE_NOOP("tekora::SpeedDialog", "遅い"), 150, 3120, 840, 855, 375},
    {QT_TRANSLATE_NOOP("tekora::SpeedDialog", "速い"), 50, 1920, 840, 855, 375},
    {QT_TRANSLATE_NOOP("tekora::SpeedDialog", "動作表示なし"), 0, 840, 1800, 1455, 375},
    {QT_TRANSLATE_NOOP("tekora::SpeedDialog", "とても遅い"), 300, 2280, 1320, 1455, 375},
    {QT_TRANSLATE_NOOP("tekora::SpeedDialog", "とても速い"), 25, 840, 1320, 1215, 375},
}};

class SpeedDialog : public QDialog {
    Q_OBJECT

  public:
    // Design sizes in twips.
    static constexpr int kWidthTwips = 5055;
    static constexpr int kHeightTwips = 3060;
    // Where the dialog opens: this far right of and below the main window's
    // top-left corner.
    static constexpr int kOffsetTwips = 3000;

    // Selects the option of flags.animDelayMs; a delay that no option has
    // selects "標準" and sets animDelayMs to 100 at once. `flags` must outlive
    // the dialog.
    explicit SpeedDialog(AppFlags& flags, QWidget* parent = nullptr);

    // The delay of the option selected last.
    std::int16_t chosenDelay() const { return chosenDelay_; }

    QLabel* captionLabel() const { return label_; }
    QRadioButton* speedOption(int i) const { return options_.at(i); }
    QPushButton* decideButton() const { return decide_; }  // "決定"
    QPushButton* cancelButton() const { return cancel_; }  // "キャンセル"

  private:
    void decide();

    AppFlags& flags_;
    std::int16_t chosenDelay_ = 100;
    QLabel* label_ = nullptr;
    std::array<QRadioButton*, 6> options_{};
    QPushButton* decide_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace tekora
