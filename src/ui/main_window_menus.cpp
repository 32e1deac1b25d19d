// The menus of the main window, and where the window is put at start-up.

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include "ui/main_window.h"
#include "ui/save_load.h"
#include "ui/window_placement.h"

namespace tekora {

void MAINFM::buildMenus() {
    QMenuBar* bar = menuBar();

    mnuFILE_ = bar->addMenu(tr("ﾌｧｲﾙ"));
    mnuHOZON_ = mnuFILE_->addAction(tr("保存"));
    mnuLOAD_ = mnuFILE_->addAction(tr("開く"));
    fileSeparators_[0] = mnuFILE_->addSeparator();
    mnuSHIEN_ = mnuFILE_->addAction(tr("支援モード"));
    mnuPUZZLE_ = mnuFILE_->addAction(tr("チャレンジモード"));
    fileSeparators_[1] = mnuFILE_->addSeparator();
    mnuEND_ = mnuFILE_->addAction(tr("終了"));

    mnuSETTEI_ = bar->addMenu(tr("設定"));
    mnuANIME_ = mnuSETTEI_->addAction(tr("回転動作スピード"));
    settingsSeparator_ = mnuSETTEI_->addSeparator();
    mnuCOLOR_ = mnuSETTEI_->addAction(tr("面の色入れ"));

    mnuHELP_ = bar->addMenu(tr("ﾍﾙﾌﾟ(&H)"));
    mnuHELPON_ = mnuHELP_->addAction(tr("TEKORAについて"));
    mnuVer_ = mnuHELP_->addAction(tr("Version"));

    mnuFILE_->setObjectName(QStringLiteral("mnuFILE"));
    mnuSETTEI_->setObjectName(QStringLiteral("mnuSETTEI"));
    mnuHELP_->setObjectName(QStringLiteral("mnuHELP"));
    mnuHOZON_->setObjectName(QStringLiteral("mnuHOZON"));
    mnuLOAD_->setObjectName(QStringLiteral("mnuLOAD"));
    mnuSHIEN_->setObjectName(QStringLiteral("mnuSHIEN"));
    mnuPUZZLE_->setObjectName(QStringLiteral("mnuPUZZLE"));
    mnuEND_->setObjectName(QStringLiteral("mnuEND"));
    mnuANIME_->setObjectName(QStringLiteral("mnuANIME"));
    mnuCOLOR_->setObjectName(QStringLiteral("mnuCOLOR"));
    mnuHELPON_->setObjectName(QStringLiteral("mnuHELPON"));
    mnuVer_->setObjectName(QStringLiteral("mnuVer"));

    // The windows behind these items come later; until then the items, and
    // menus with nothing to show, stay hidden.
    for (QAction* item : {mnuSHIEN_, mnuPUZZLE_, fileSeparators_[1], mnuANIME_, settingsSeparator_,
                          mnuCOLOR_, mnuHELPON_, mnuVer_}) {
        item->setVisible(false);
    }
    mnuSETTEI_->menuAction()->setVisible(false);
    mnuHELP_->menuAction()->setVisible(false);

    connect(mnuHOZON_, &QAction::triggered, this, [this] {
        if (!flags_.ending) saveLoad_->save(cube_.live);
    });
    connect(mnuLOAD_, &QAction::triggered, this, [this] {
        if (flags_.ending || runningMode_ != RunningMode::None) return;
        saveLoad_->load(cube_, [this] { redrawLoaded(); });
    });
    connect(mnuEND_, &QAction::triggered, this, &MAINFM::quitWithoutSaving);
    addModeStarter(mnuSHIEN_);
    addModeStarter(mnuPUZZLE_);
    // A cube loaded in the middle of a solve or a mode would leave it working
    // from a stale reading of the cube, as new colours would.
    addModeStarter(mnuLOAD_);
    buildShortestSolutionItem();
    connectDialogMenus();
}

void MAINFM::showMenuItem(QAction* item) {
    item->setVisible(true);
    if (item == mnuSHIEN_ || item == mnuPUZZLE_) fileSeparators_[1]->setVisible(true);
    if (item == mnuCOLOR_) settingsSeparator_->setVisible(true);
    if (mnuSETTEI_->actions().contains(item)) mnuSETTEI_->menuAction()->setVisible(true);
    if (mnuHELP_->actions().contains(item)) mnuHELP_->menuAction()->setVisible(true);
}

void MAINFM::placeMainWindow(int leftTwips, int topTwips) {
    const QRect wanted(QPoint(twipsToPixels(leftTwips), twipsToPixels(topTwips)),
                       frameGeometry().size());
    move(placeOnScreen(wanted));
}

// On a screen smaller than the window the centred place lies above and left
// of the screen; the window then keeps its caption and menu bar on the
// screen, and the settings hold the place it got.
void MAINFM::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frame = size().grownBy(margins);
    const QRect area = screen->geometry();
    const int leftTwips = (area.width() - frame.width()) * 15 / 2;
    const int topTwips = (area.height() - frame.height()) * 15 / 2;
    centredFrameSize_ = frame;
    const QPoint centred =
        area.topLeft() + QPoint(twipsToPixels(leftTwips), twipsToPixels(topTwips));
    const QPoint placed = placeOnScreen(QRect(centred, frame));
    settings_.setNumber(settings_line::kMainLeft, pixelsToTwips(placed.x()));
    settings_.setNumber(settings_line::kMainTop, pixelsToTwips(placed.y()));
    move(placed);
}

bool MAINFM::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // The frame is known when the window shows on some platforms, and with
    // the first move after the window manager framed it on others.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && centreWhenFramed_ &&
        windowHandle() != nullptr && !windowHandle()->frameMargins().isNull() &&
        size().grownBy(windowHandle()->frameMargins()) != centredFrameSize_) {
        centreWhenFramed_ = false;
        centreOnScreen();
    }
    return handled;
}

}  // namespace tekora
