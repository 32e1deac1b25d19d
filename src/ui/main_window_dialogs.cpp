// The main window's side of the small windows: "面の色入れ", "回転動作スピード",
// "Version" and "TEKORAについて".

#include <QAction>

#include "display/cube_drawing.h"
#include "display/drawing_surface.h"
#include "ui/about_box.h"
#include "ui/colour_entry_window.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/speed_dialog.h"
#include "ui/window_placement.h"

namespace tekora {

void MainWindow::connectDialogMenus() {
    connect(speedAction_, &QAction::triggered, this, &MainWindow::openSpeedDialog);
    connect(colourEntryAction_, &QAction::triggered, this, &MainWindow::openColourEntry);
    connect(helpAction_, &QAction::triggered, this, &MainWindow::openHelp);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::openAboutBox);
    for (QAction* item : {speedAction_, colourEntryAction_, helpAction_, aboutAction_})
        showMenuItem(item);
    // New colours in the middle of a solve or a mode would leave it working
    // from a stale reading of the cube.
    addModeStarter(colourEntryAction_);
}

void MainWindow::openColourEntry() {
    if (flags_.ending.started() || runningMode_ != RunningMode::None) return;
    ColourEntryWindow window(
        cube_.live, *messages_, [this](const Stickers& colours) { takeOverColours(colours); },
        this);
    window.exec();
}

void MainWindow::takeOverColours(const Stickers& colours) {
    if (flags_.ending.started()) return;
    cube_.live.stickers = colours;
    // Straight to the screen while the colour entry is still open. The picture
    // kept for later repaints is the same one, so no partial redraw can bring
    // back the old colours.
    const bool persistent = surface_->persistent();
    surface_->setPersistent(false);
    drawing_->paintStickers();
    surface_->setPersistent(persistent);
}

void MainWindow::openSpeedDialog() {
    if (flags_.ending.started()) return;
    if (!speedDialog_.isNull()) {
        speedDialog_->raise();
        speedDialog_->activateWindow();
        return;
    }
    auto* dialog = new SpeedDialog(flags_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int offset = twipsToPixels(SpeedDialog::kOffsetTwips);
    // Beside the main window, but never off the screen when that window
    // stands near its right or bottom edge.
    dialog->move(placeOnScreen(QRect(pos() + QPoint(offset, offset), dialog->size())));
    speedDialog_ = dialog;
    dialog->show();
}

SpeedDialog* MainWindow::speedDialog() const {
    return speedDialog_.data();
}

void MainWindow::openAboutBox() {
    if (flags_.ending.started()) return;
    AboutBox box(this);
    box.exec();
}

void MainWindow::openHelp() {
    if (flags_.ending.started()) return;
    openHelpFile(directory_, documentOpener_, *messages_);
}

}  // namespace tekora
