// The program: the application and its main window, which runs the start-up
// in its constructor and ends the program when it closes (SIGTERM closes it
// too, like its close box, which works even while a message is open).

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/translation.h"
#include "app/working_folder.h"
#include "platform/close_box.h"
#include "platform/termination.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tekora::installTranslation(app);
    // An installed copy works in the user's data folder (working_folder.h).
    if (const auto installed = tekora::installedDataFolder(QApplication::applicationDirPath())) {
        const QString folder = tekora::userDataFolder();
        if (!tekora::prepareUserFolder(*installed, folder) || !QDir::setCurrent(folder)) {
            std::fprintf(stderr, "tekora222: cannot work in %s; staying in %s\n",
                         qPrintable(folder), qPrintable(QDir::currentPath()));
        }
    }
    tekora::MAINFM window;
    tekora::CloseOnTerminationSignal(window);
    tekora::CloseBoxWorksWhileBlocked(window);
    window.show();
    return app.exec();
}
