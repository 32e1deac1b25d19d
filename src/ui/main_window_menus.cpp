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

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();

    fileMenu_ = bar->addMenu(tr("ﾌｧｲﾙ"));
    saveAction_ = fileMenu_->addAction(tr("保存"));
    loadAction_ = fileMenu_->addAction(tr("開く"));
    fileSeparators_[0] = fileMenu_->addSeparator();
    supportAction_ = fileMenu_->addAction(tr("支援モード"));
    challengeAction_ = fileMenu_->addAction(tr("チャレンジモード"));
    fileSeparators_[1] = fileMenu_->addSeparator();
    quitAction_ = fileMenu_->addAction(tr("終了"));

    settingsMenu_ = bar->addMenu(tr("設定"));
    speedAction_ = settingsMenu_->addAction(tr("回転動作スピード"));
    settingsSeparator_ = settingsMenu_->addSeparator();
    colourEntryAction_ = settingsMenu_->addAction(tr("面の色入れ"));

    helpMenu_ = bar->addMenu(tr("ﾍﾙﾌﾟ(&H)"));
    helpAction_ = helpMenu_->addAction(tr("TEKORAについて"));
    aboutAction_ = helpMenu_->addAction(tr("Version"));

    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    settingsMenu_->setObjectName(QStringLiteral("settingsMenu"));
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    saveAction_->setObjectName(QStringLiteral("saveAction"));
    loadAction_->setObjectName(QStringLiteral("loadAction"));
    supportAction_->setObjectName(QStringLiteral("supportAction"));
    challengeAction_->setObjectName(QStringLiteral("challengeAction"));
    quitAction_->setObjectName(QStringLiteral("quitAction"));
    speedAction_->setObjectName(QStringLiteral("speedAction"));
    colourEntryAction_->setObjectName(QStringLiteral("colourEntryAction"));
    helpAction_->setObjectName(QStringLiteral("helpAction"));
    aboutAction_->setObjectName(QStringLiteral("aboutAction"));

    // The windows behind these items come later; until then the items, and
    // menus with nothing to show, stay hidden.
    for (QAction* item : {supportAction_, challengeAction_, fileSeparators_[1], speedAction_,
                          settingsSeparator_, colourEntryAction_, helpAction_, aboutAction_}) {
        item->setVisible(false);
    }
    settingsMenu_->menuAction()->setVisible(false);
    helpMenu_->menuAction()->setVisible(false);

    connect(saveAction_, &QAction::triggered, this, [this] {
        if (!flags_.ending.started()) saveLoad_->save(cube_.live);
    });
    connect(loadAction_, &QAction::triggered, this, [this] {
        if (flags_.ending.started() || runningMode_ != RunningMode::None) return;
        saveLoad_->load(cube_, [this] { redrawLoaded(); });
    });
    connect(quitAction_, &QAction::triggered, this, &MainWindow::quitWithoutSaving);
    addModeStarter(supportAction_);
    addModeStarter(challengeAction_);
    // A cube loaded in the middle of a solve or a mode would leave it working
    // from a stale reading of the cube, as new colours would.
    addModeStarter(loadAction_);
    buildShortestSolutionItem();
    connectDialogMenus();
}

void MainWindow::showMenuItem(QAction* item) {
    item->setVisible(true);
    if (item == supportAction_ || item == challengeAction_) fileSeparators_[1]->setVisible(true);
    if (item == colourEntryAction_) settingsSeparator_->setVisible(true);
    if (settingsMenu_->actions().contains(item)) settingsMenu_->menuAction()->setVisible(true);
    if (helpMenu_->actions().contains(item)) helpMenu_->menuAction()->setVisible(true);
}

void MainWindow::placeMainWindow(int leftTwips, int topTwips) {
    const QRect wanted(QPoint(twipsToPixels(leftTwips), twipsToPixels(topTwips)),
                       frameGeometry().size());
    move(placeOnScreen(wanted));
}

// On a screen smaller than the window the centred place lies above and left
// of the screen; the window then keeps its caption and menu bar on the
// screen, and the settings hold the place it got.
void MainWindow::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frame = size().grownBy(margins);
    const QRect area = screen->geometry();
    const int leftTwips = pixelsToTwips(area.width() - frame.width()) / 2;
    const int topTwips = pixelsToTwips(area.height() - frame.height()) / 2;
    centredFrameSize_ = frame;
    const QPoint centred =
        area.topLeft() + QPoint(twipsToPixels(leftTwips), twipsToPixels(topTwips));
    const QPoint placed = placeOnScreen(QRect(centred, frame));
    settings_.setNumber(settings_line::kMainLeft, pixelsToTwips(placed.x()));
    settings_.setNumber(settings_line::kMainTop, pixelsToTwips(placed.y()));
    move(placed);
}

bool MainWindow::event(QEvent* event) {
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
