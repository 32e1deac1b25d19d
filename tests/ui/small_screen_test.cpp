// Every window that places itself, on a screen of 640 x 480 pixels, smaller
// than the main window with its frame; and, with TEKORA_SCREEN_SCALE=3, on a
// screen of 1024 x 768 scaled by 3 (341 x 256 of the windows' pixels),
// smaller than every window. Whatever the settings file says, and on a first
// start that centres the window, each window opens with its top-left corner
// (its caption, and the main window's menu "ﾌｧｲﾙ") on the screen, and the
// place written back is one on the screen. The entry point below gives the
// offscreen platform that screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modal_answer.h"
#include "qstring_print.h"
#include "ui/challenge_run.h"
#include "ui/challenge_window.h"
#include "ui/colour_entry_window.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/message_dialog.h"
#include "ui/practice_fixture.h"
#include "ui/practice_run.h"
#include "ui/practice_window.h"
#include "ui/speed_dialog.h"
#include "ui/support_window.h"

namespace tekora {
namespace {

// The screen in the windows' pixels.
QSize smallScreen() {
    return qEnvironmentVariableIntValue("TEKORA_SCREEN_SCALE") == 3 ? QSize(341, 256)
                                                                    : QSize(640, 480);
}

QRect screenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Fourteen settings lines; positions in twips.
void writeSettings(const QString& folder, const std::vector<std::string>& lines) {
    QFile file(folder + QStringLiteral("/TK222.INI"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const std::string& line : lines) file.write((line + "\r\n").c_str());
}

std::vector<std::string> settingsLines(const QString& folder) {
    QFile file(folder + QStringLiteral("/TK222.INI"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<std::string> lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) lines.push_back(line.trimmed().toStdString());
    }
    return lines;
}

// The settings of a previous run on a larger screen or an edited file: every
// window at `left`, `top` twips.
std::vector<std::string> everyWindowAt(const std::string& left, const std::string& top) {
    return {left, top, left, top, " 100", "-1", left, top, left, top, " 0", " 3", left, top};
}

void expectCornerOnScreen(const QWidget& window, const char* name) {
    SCOPED_TRACE(name);
    const QPoint corner = window.frameGeometry().topLeft();
    EXPECT_TRUE(screenArea().contains(corner))
        << "top-left corner at " << corner.x() << "," << corner.y();
}

TEST(SmallScreen, ThePlatformGivesTheSmallScreen) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), smallScreen());
}

// The main window, larger than the screen, from a first start and from saved
// places that would put its caption and menu bar off the screen.
TEST(SmallScreen, TheMainWindowKeepsItsMenuBarOnTheScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;  // none: a first start
    };
    const Case cases[] = {
        {"first start, centred", {}},
        {"saved above and left of the screen", everyWindowAt("-930", "-60")},
        {"saved far beyond the right and bottom", everyWindowAt(" 30000", " 20000")},
        {"saved just inside, at 0,0", everyWindowAt(" 0", " 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (!c.settings.empty()) writeSettings(folder.path(), c.settings);
        MainWindow window(folder.path().toStdString());
        window.setQuitFunction([] {});
        window.show();
        QCoreApplication::processEvents();
        ASSERT_GT(window.frameGeometry().width(), smallScreen().width());
        ASSERT_GT(window.frameGeometry().height(), smallScreen().height());
        expectCornerOnScreen(window, "main window");
        // The menu "ﾌｧｲﾙ" lies whole on the screen, where a click reaches it.
        QMenuBar* bar = window.menuBar();
        const QRect title = bar->actionGeometry(window.fileMenu()->menuAction());
        const QRect onScreen(bar->mapToGlobal(title.topLeft()), title.size());
        EXPECT_TRUE(screenArea().contains(onScreen))
            << "ﾌｧｲﾙ at " << onScreen.x() << "," << onScreen.y();

        // The place written back opens the window there again.
        window.close();
        const std::vector<std::string> lines = settingsLines(folder.path());
        ASSERT_EQ(lines.size(), 14u);
        const QPoint saved(std::stoi(lines[0]) / 15, std::stoi(lines[1]) / 15);
        EXPECT_TRUE(screenArea().contains(saved)) << lines[0] << "," << lines[1];
        EXPECT_EQ(saved, window.frameGeometry().topLeft());
    }
}

// Every other window that places itself, each given a saved place above and
// left of the screen, and then one beyond its right and bottom edges.
TEST(SmallScreen, EveryOtherWindowOpensWithItsCornerOnTheScreen) {
    struct Window {
        const char* name;
        // Opens the window, checks it where it stands, closes it again.
        std::function<void(MainWindow&)> openAndCheck;
    };
    const auto modal = [](const char* name, std::function<void(MainWindow&)> open) {
        return [name, open](MainWindow& main) {
            bool seen = false;
            testing::whenModalShows([&](QWidget* dialog) {
                seen = true;
                expectCornerOnScreen(*dialog, name);
                // The colour entry closes by its buttons only.
                if (auto* entry = qobject_cast<ColourEntryWindow*>(dialog)) {
                    entry->backButton()->click();
                } else {
                    dialog->close();
                }
            });
            open(main);
            EXPECT_TRUE(seen) << name << " never opened";
        };
    };
    const Window windows[] = {
        {"history window",
         [](MainWindow& main) {
             main.history().show();
             QCoreApplication::processEvents();
             expectCornerOnScreen(main.history().window(), "history window");
             main.history().hide();
         }},
        {"support window",
         [](MainWindow& main) {
             main.support().openWindow();
             QCoreApplication::processEvents();
             expectCornerOnScreen(*main.support().window(), "support window");
             main.support().quit();
         }},
        {"challenge window",
         [](MainWindow& main) {
             ChallengeWindow puzzle(main.challenge().session(), main.settings(), main.messages(),
                                    &main);
             puzzle.show();
             QCoreApplication::processEvents();
             expectCornerOnScreen(puzzle, "challenge window");
         }},
        {"speed dialog",
         [](MainWindow& main) {
             // Dragged towards the bottom right: the dialog would open beside it,
             // past the screen's edges.
             main.move(400, 300);
             QCoreApplication::processEvents();
             main.openSpeedDialog();
             QCoreApplication::processEvents();
             ASSERT_NE(main.speedDialog(), nullptr);
             expectCornerOnScreen(*main.speedDialog(), "speed dialog");
             main.speedDialog()->close();
         }},
        {"message dialog", modal("message dialog",
                                 [](MainWindow& main) {
                                     main.messages().tell(QStringLiteral("テスト"),
                                                          QStringLiteral("確認"));
                                 })},
        {"About box", modal("About box", [](MainWindow& main) { main.openAboutBox(); })},
        {"colour entry", modal("colour entry", [](MainWindow& main) { main.openColourEntry(); })},
    };
    for (const auto& [left, top] :
         {std::pair<std::string, std::string>{"-4500", "-3000"}, {" 9000", " 7000"}}) {
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(w.name) + " saved at " + left + "," + top);
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            writeSettings(folder.path(), everyWindowAt(left, top));
            MainWindow main(folder.path().toStdString());
            main.setQuitFunction([] {});
            main.show();
            QCoreApplication::processEvents();
            w.openAndCheck(main);
        }
    }
}

// The practice window keeps its place in a file of its own, in pixels; the
// first time it stands beside the main window, which is past the screen's
// edge here.
TEST(SmallScreen, ThePracticeWindowOpensWithItsCornerOnTheScreen) {
    struct Case {
        const char* name;
        const char* practiceFile;  // nullptr: never opened before
    };
    const Case cases[] = {
        {"first time", nullptr},
        {"saved above and left of the screen", "-900\n-600\n1000\n700\n1\n"},
        {"saved far beyond the right and bottom", "30000\n20000\n1000\n700\n1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        writeSettings(folder.path(), everyWindowAt(" 0", " 0"));
        if (c.practiceFile != nullptr) {
            QFile file(folder.path() + QStringLiteral("/practice.ini"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.practiceFile);
        }
        MainWindow main(folder.path().toStdString());
        main.setQuitFunction([] {});
        main.show();
        QCoreApplication::processEvents();
        testing::linkedPractice(main).practice().openWindow();
        QCoreApplication::processEvents();
        ASSERT_NE(testing::linkedPractice(main).practice().window(), nullptr);
        expectCornerOnScreen(*testing::linkedPractice(main).practice().window(), "practice window");
        testing::linkedPractice(main).practice().window()->close();
    }
}

}  // namespace
}  // namespace tekora

// The offscreen platform with one screen of 640 x 480 pixels, or of 1024 x 768
// scaled by 3.
int main(int argc, char** argv) {
    const bool scaled = qEnvironmentVariableIntValue("TEKORA_SCREEN_SCALE") == 3;
    QTemporaryDir config;
    const QString file = config.path() + QStringLiteral("/screens.json");
    {
        QFile json(file);
        if (!json.open(QIODevice::WriteOnly)) return 1;
        json.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1,
                       "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(scaled ? 1024 : 640)
                       .arg(scaled ? 768 : 480)
                       .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + file.toLocal8Bit());
    if (scaled) qputenv("QT_SCALE_FACTOR", "3");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
