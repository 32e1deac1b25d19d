// The yardstick for bench/run.sh: a bare Qt 6 window of about the program's
// size, with a menu bar, seven buttons and a painted picture, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

class Picture : public QWidget {
  public:
    explicit Picture(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xC0, 0xFF, 0xC0));
        const QColor colours[] = {Qt::white, Qt::red, Qt::blue};
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(colours[i]);
            painter.drawRect(100 + 120 * i, 100, 100, 100);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Open"));
    file->addAction(QStringLiteral("Quit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));

    auto* client = new QWidget(&window);
    auto* picture = new Picture(client);
    picture->setGeometry(0, 0, 540, 400);
    for (int i = 0; i < 7; ++i) {
        auto* button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), client);
        button->setGeometry(560, 10 + 45 * i, 120, 30);
    }
    window.setCentralWidget(client);
    window.resize(700, 450);
    window.show();
    return app.exec();
}
