#pragma once
// A main window in a folder of its own, with the formulas it runs recorded,
// and the picture of its client area read back as pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "display/cube_canvas.h"
#include "display/pixel_probe.h"
#include "ui/main_window.h"

namespace tekora::testing {

// The standard fill points of the 24 stickers, absolute twips, slot order.
struct FillPoint {
    const char* slot;
    QPoint twips;
};
inline constexpr FillPoint kFillPoints[kSlotCount] = {
    {"U1", {4800, 1500}}, {"U2", {5400, 1800}}, {"U3", {4200, 1800}}, {"U4", {4800, 2100}},
    {"F1", {4500, 2600}}, {"F2", {4500, 3300}}, {"F3", {3900, 2300}}, {"F4", {3900, 3000}},
    {"R1", {5700, 2300}}, {"R2", {5700, 3000}}, {"R3", {5100, 2600}}, {"R4", {5100, 3300}},
    {"L1", {2100, 1600}}, {"L2", {2100, 2300}}, {"L3", {2700, 1300}}, {"L4", {2700, 2000}},
    {"B1", {6900, 1300}}, {"B2", {6900, 2000}}, {"B3", {7500, 1600}}, {"B4", {7500, 2300}},
    {"D1", {5400, 4800}}, {"D2", {4800, 4500}}, {"D3", {4800, 5100}}, {"D4", {4200, 4800}},
};

class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        window_ = std::make_unique<MainWindow>(folder_.path().toStdString());
        window_->setQuitFunction([this] { ++quits_; });
        window_->setFormulaObserver([this](const std::string& f) { formulas_.push_back(f); });
        // Moves at once: no animation and no pause.
        window_->flags().animEnabled = false;
        window_->flags().animDelayMs = 0;
        window_->show();
    }

    MainWindow& window() { return *window_; }

    // The client area as it is on the screen, children included.
    QImage picture() { return window_->canvas().grab().toImage(); }

    ColorCode colourAt(const QImage& image, QPoint twips) { return colorAtTwips(image, twips); }

    QTemporaryDir folder_;
    std::unique_ptr<MainWindow> window_;
    std::vector<std::string> formulas_;
    int quits_ = 0;
};

}  // namespace tekora::testing
