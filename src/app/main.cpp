// The program: the application and its main window, which runs the start-up
// in its constructor and ends the program when it closes.

#include <QApplication>

#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tekora::MAINFM window;
    window.show();
    return app.exec();
}
