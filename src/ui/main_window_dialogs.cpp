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

void MAINFM::connectDialogMenus() {
    connect(mnuANIME_, &QAction::triggered, this, &MAINFM::openSpeedDialog);
    connect(mnuCOLOR_, &QAction::triggered, this, &MAINFM::openColourEntry);
    connect(mnuHELPON_, &QAction::triggered, this, &MAINFM::openHelp);
    connect(mnuVer_, &QAction::triggered, this, &MAINFM::openAboutBox);
    for (QAction* item : {mnuANIME_, mnuCOLOR_, mnuHELPON_, mnuVer_}) showMenuItem(item);
    // New colours in the middle of a solve or a mode would leave it working
    // from a stale reading of the cube.
    addModeStarter(mnuCOLOR_);
}

void MAINFM::openColourEntry() {
    if (flags_.ending || runningMode_ != RunningMode::None) return;
    Colsen2 window(
        cube_.live, *messages_, [this](const Stickers& colours) { takeOverColours(colours); },
        this);
    window.exec();
}

void MAINFM::takeOverColours(const Stickers& colours) {
    if (flags_.ending) return;
    cube_.live.stickers = colours;
    // Straight to the screen while the colour entry is still open. The picture
    // kept for later repaints is the same one, so no partial redraw can bring
    // back the old colours.
    const bool persistent = surface_->persistent();
    surface_->setPersistent(false);
    drawing_->CubePaint();
    surface_->setPersistent(persistent);
}

void MAINFM::openSpeedDialog() {
    if (flags_.ending) return;
    if (!speedDialog_.isNull()) {
        speedDialog_->raise();
        speedDialog_->activateWindow();
        return;
    }
    auto* dialog = new ANIME(flags_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const int offset = twipsToPixels(ANIME::kOffsetTwips);
    // Beside the main window, but never off the screen when that window
    // stands near its right or bottom edge.
    dialog->move(placeOnScreen(QRect(pos() + QPoint(offset, offset), dialog->size())));
    speedDialog_ = dialog;
    dialog->show();
}

ANIME* MAINFM::speedDialog() const {
    return speedDialog_.data();
}

void MAINFM::openAboutBox() {
    if (flags_.ending) return;
    About box(this);
    box.exec();
}

void MAINFM::openHelp() {
    if (flags_.ending) return;
    openHelpFile(directory_, documentOpener_, *messages_);
}

}  // namespace tekora
