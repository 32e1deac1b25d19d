// The speed dialog, the About box and the help item through the main window's
// menus; the menus in their order; the main window's fixed size.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "main_window_fixture.h"
#include "modal_answer.h"
#include "qstring_print.h"
#include "ui/about_box.h"
#include "ui/message_dialog.h"
#include "ui/speed_dialog.h"

namespace tekora {
namespace {

using testing::hex;

// One notice as the responder received it.
struct AskedMessage {
    QString text;
    QString caption;
};

class SmallDialogsTest : public testing::MainWindowFixture {
  protected:
    // Notices go to asked_ and are answered OK. Only the flags are set here, so each test starts
    // from delay 100 with animation on.
    void SetUp() override {
        MainWindowFixture::SetUp();
        window().messages().setResponder(
            [this](const QString& text, const QString& caption, MessageButtons) {
                asked_.push_back({text, caption});
                return MessageAnswer::Ok;
            });
        // The values of a first start.
        window().flags().animDelayMs = 100;
        window().flags().animEnabled = true;
    }

    // Opens the dialog through its menu item, as the user does, and returns the one the window now
    // holds.
    SpeedDialog* openSpeed() {
        window().speedAction()->trigger();
        return window().speedDialog();
    }

    std::vector<AskedMessage> asked_;
};

// Option index, caption, delay and place (twips) as the dialog shows them.
struct OptionCase {
    int index;
    const char* caption;
    int delay;
    QRect place;
};
// Listed by option index, not by position on screen; option 3 is the only one with delay 0.
constexpr OptionCase kOptions[] = {
    {0, "標準", 100, {840, 840, 855, 375}},          {1, "遅い", 150, {3120, 840, 855, 375}},
    {2, "速い", 50, {1920, 840, 855, 375}},          {3, "動作表示なし", 0, {840, 1800, 1455, 375}},
    {4, "とても遅い", 300, {2280, 1320, 1455, 375}}, {5, "とても速い", 25, {840, 1320, 1215, 375}},
};

// Twips to pixels at 15 twips per pixel, each value rounded on its own. For example {840, 840,
// 855, 375} gives {56, 56, 57, 25}.
QRect pixels(const QRect& twips) {
    return {static_cast<int>(std::lround(twips.x() / 15.0)),
            static_cast<int>(std::lround(twips.y() / 15.0)),
            static_cast<int>(std::lround(twips.width() / 15.0)),
            static_cast<int>(std::lround(twips.height() / 15.0))};
}

TEST_F(SmallDialogsTest, SpeedDialogShowsItsOptionsAtTheirPlacesBesideTheMainWindow) {
    QCoreApplication::processEvents();  // the window framed and placed
    // Moved first, so the dialog's place can be checked against a known window position.
    window().move(40, 30);
    SpeedDialog* dialog = openSpeed();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("動作表示の設定"));
    // 200 pixels right of and below the position the window was moved to.
    EXPECT_EQ(dialog->pos(), QPoint(40 + 200, 30 + 200));
    EXPECT_EQ(dialog->captionLabel()->text(), QStringLiteral("回転動作のスピード"));
    EXPECT_EQ(dialog->decideButton()->text(), QStringLiteral("決定"));
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("キャンセル"));
    // 1095 x 495 twips gives 73 x 33 pixels; 960 and 2280 give 64 and 152.
    EXPECT_EQ(dialog->decideButton()->geometry(), pixels({960, 2280, 1095, 495}));
    EXPECT_EQ(dialog->cancelButton()->geometry(), pixels({2520, 2280, 1095, 495}));
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(dialog->speedOption(c.index)->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog->speedOption(c.index)->geometry(), pixels(c.place));
    }
    // With delay 100 from SetUp, the standard option is the one checked.
    EXPECT_TRUE(dialog->speedOption(0)->isChecked());
    dialog->close();
}

// Each option taken with "決定": the delay, and animation off only for
// "動作表示なし"; the dialog opened again shows the option chosen.
TEST_F(SmallDialogsTest, EachOptionTakenWithDecideSetsDelayAndAnimation) {
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(c.caption);
        SpeedDialog* dialog = openSpeed();
        ASSERT_NE(dialog, nullptr);
        // Clicks 8 pixels in from the left at mid-height, inside the option's rectangle.
        QTest::mouseClick(dialog->speedOption(c.index), Qt::LeftButton, {},
                          QPoint(8, dialog->speedOption(c.index)->height() / 2));
        ASSERT_TRUE(dialog->speedOption(c.index)->isChecked());
        // chosenDelay follows the checked option before 決定 is pressed.
        EXPECT_EQ(dialog->chosenDelay(), c.delay);
        QTest::mouseClick(dialog->decideButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(window().flags().animDelayMs, c.delay);
        // Animation is turned off only when the delay is 0.
        EXPECT_EQ(window().flags().animEnabled, c.delay != 0);
        // Runs the pending deferred deletes, so the closed dialog is gone and the next openSpeed
        // gets a new dialog that must read the flags again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        SpeedDialog* again = openSpeed();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->speedOption(c.index)->isChecked());
        again->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SmallDialogsTest, VerySlowAfterNoAnimationSwitchesAnimationOnAgain) {
    window().flags().animDelayMs = 0;
    window().flags().animEnabled = false;
    SpeedDialog* dialog = openSpeed();
    // Delay 0 with animation off shows as option 3.
    EXPECT_TRUE(dialog->speedOption(3)->isChecked());
    dialog->speedOption(4)->click();
    dialog->decideButton()->click();
    EXPECT_EQ(window().flags().animDelayMs, 300);
    EXPECT_TRUE(window().flags().animEnabled);
}

TEST_F(SmallDialogsTest, DecideWithoutAChangeKeepsTheStandardSpeedAndAnimates) {
    // Animation off with delay 100; 決定 with no change must turn animation back on.
    window().flags().animEnabled = false;  // as a hand-edited file may leave it
    SpeedDialog* dialog = openSpeed();
    dialog->decideButton()->click();
    EXPECT_EQ(window().flags().animDelayMs, 100);
    EXPECT_TRUE(window().flags().animEnabled);
}

// "キャンセル" and the close box leave both values as they were.
TEST_F(SmallDialogsTest, CancelAndTheCloseBoxChangeNothing) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "キャンセル");
        SpeedDialog* dialog = openSpeed();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        // A different option is checked first, so leaving it unapplied shows the change was thrown
        // away.
        dialog->speedOption(3)->click();
        if (closeBox) {
            dialog->close();
        } else {
            dialog->cancelButton()->click();
        }
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(window().flags().animDelayMs, 100);
        EXPECT_TRUE(window().flags().animEnabled);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After the deferred deletes the window no longer holds a dialog, whichever way it was
        // closed.
        EXPECT_EQ(window().speedDialog(), nullptr) << "destroyed when closed";
    }
}

// A settings file with line 5 " 75": "標準" is selected and the delay is
// already 100 when the dialog shows, even if it is then cancelled.
TEST(SpeedDialogStartUp, UnknownDelayFromTheSettingsFileBecomesStandardAtOnce) {
    QTemporaryDir folder;
    {
        // Binary mode keeps the CRLF endings exactly as they are written.
        std::ofstream file(folder.filePath(QStringLiteral("TK222.INI")).toStdString(),
                           std::ios::binary);
        file << " 0\r\n 0\r\n\r\n\r\n 75\r\n-1\r\n\r\n\r\n\r\n\r\n 0\r\n\r\n\r\n\r\n";
    }
    MainWindow window(folder.path().toStdString());
    // A no-op quit function while this window lives, cleared again at the end of the test.
    window.setQuitFunction([] {});
    window.show();
    // The settings file's 75 is kept as it is until the dialog opens.
    ASSERT_EQ(window.flags().animDelayMs, 75);
    window.speedAction()->trigger();
    SpeedDialog* dialog = window.speedDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->speedOption(0)->isChecked());
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(dialog->speedOption(i)->isChecked());
    // Opening the dialog already set the delay to 100; cancelling afterwards does not bring back
    // 75.
    EXPECT_EQ(window.flags().animDelayMs, 100);
    dialog->cancelButton()->click();
    EXPECT_EQ(window.flags().animDelayMs, 100);
    EXPECT_TRUE(window.flags().animEnabled);
    window.setQuitFunction({});
}

// The box is centred on the screen by its design size in twips, each edge cut
// to whole twips.
TEST(AboutBoxPlace, CentredTopLeftCutsToWholeTwips) {
    struct Case {
        QSize screen;
        QPoint topLeft;
    };
    // Each pixel value is the twips from the comment, divided by 15 and rounded: 6390 / 15 = 426,
    // and 6097 / 15 = 406.47 gives 406.
    const Case cases[] = {
        {{1280, 1024}, {426, 406}},  // (19200 - 6420) / 2 = 6390; (15360 - 3165) / 2 = 6097
        {{800, 600}, {186, 194}},    // 2790; 2917
        {{1920, 1080}, {746, 434}},  // 11190; 6517
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AboutBox::centredTopLeft(c.screen, QSize(6420, 3165)), c.topLeft)
            << c.screen.width() << "x" << c.screen.height();
    }
}

TEST_F(SmallDialogsTest, AboutBoxOpensCentredModalWithoutTitleBarAndEnterClosesIt) {
    bool seen = false;
    testing::whenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<AboutBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = true;
        const QSize screen = QGuiApplication::primaryScreen()->size();
        // The halving is done in integers (cutting to whole twips), then (2 t + 15) / 30 rounds t
        // / 15 half up. For 1280 wide: 12780 / 2 = 6390 twips, (12780 + 15) / 30 = 426.
        const QPoint expected(((screen.width() * 15 - 6420) / 2 * 2 + 15) / 30,
                              ((screen.height() * 15 - 3165) / 2 * 2 + 15) / 30);
        EXPECT_EQ(box->pos(), expected);
        // 6420 x 3165 twips at 15 per pixel.
        EXPECT_EQ(box->size(), QSize(428, 211));
        EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(box->isModal());
        EXPECT_EQ(box->titleLabel()->text(), QStringLiteral("TEKORA 2×2 "));
        EXPECT_EQ(box->platformLabel()->text(), QStringLiteral("for Windows"));
        EXPECT_EQ(box->versionLabel()->text(), QStringLiteral("Version  1.1"));
        EXPECT_FALSE(box->creditLabel()->text().isEmpty());
        EXPECT_EQ(box->titleLabel()->pos(), QPoint(48, 32));
        EXPECT_EQ(box->creditLabel()->pos(), QPoint(56, 152));
        EXPECT_EQ(box->okButton()->geometry(), QRect(296, 136, 81, 33));
        EXPECT_TRUE(box->titleLabel()->font().bold() && box->titleLabel()->font().italic());
        EXPECT_EQ(box->titleLabel()->font().pointSizeF(), 24);
        const QImage image = box->grab().toImage();
        // A pixel just inside the corner shows the box's background colour.
        EXPECT_EQ(hex(toColorCode(image.pixel(3, 3)) & 0xFFFFFF), hex(0x80FF80));
        QTest::keyClick(box, Qt::Key_Return);
    });
    window().aboutAction()->trigger();
    EXPECT_TRUE(seen);
    // No modal widget remains once the callback has pressed Return.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter closed the box";
}

// "TEKORAについて": the help file of the window's folder goes to the desktop's
// program; a missing file, or one no program opens, is reported.
TEST_F(SmallDialogsTest, HelpOpensTheFileOrSaysWhyNot) {
    struct Case {
        const char* name;
        bool filePresent;
        bool openerSucceeds;
        bool openerCalled;
        const char* messageStart;  // nullptr: no message
    };
    const Case cases[] = {
        {"missing", false, true, false, "ヘルプファイル「TEKORA22 help.txt」が見つかりません。"},
        {"present", true, true, true, nullptr},
        {"no program", true, false, true,
         "ヘルプファイル「TEKORA22 help.txt」を開けませんでした。"},
    };
    const QString path = QString::fromStdString(window().directory().string()) +
                         QStringLiteral("/TEKORA22 help.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so the missing case has no file and nothing from an earlier case carries
        // over.
        QFile::remove(path);
        if (c.filePresent) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("help\r\n");
        }
        std::vector<QUrl> opened;
        // The opener records each URL it is given and returns the case's result.
        window().setDocumentOpener([&](const QUrl& url) {
            opened.push_back(url);
            return c.openerSucceeds;
        });
        asked_.clear();
        window().helpAction()->trigger();
        // The opener is called only when the file exists.
        EXPECT_EQ(opened.size(), c.openerCalled ? 1U : 0U);
        if (!opened.empty()) {
            // The URL is the local-file form of the path in the window's folder.
            EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
        }
        if (c.messageStart == nullptr) {
            EXPECT_TRUE(asked_.empty());
        } else {
            ASSERT_EQ(asked_.size(), 1U);
            EXPECT_TRUE(asked_[0].text.startsWith(QString::fromUtf8(c.messageStart)))
                << asked_[0].text.toStdString();
            EXPECT_EQ(asked_[0].caption, QStringLiteral("確認"));
        }
    }
}

// The menus in their order, separators included; items of windows still to
// come stay hidden.
TEST_F(SmallDialogsTest, MenusShowTheirItemsInOrder) {
    auto shown = [](QMenu* menu) {
        QStringList items;
        for (QAction* item : menu->actions()) {
            if (item->isVisible())
                items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        // removeDuplicates keeps the first of each equal text anywhere in the list, so all
        // separators after the first one disappear.
        items.removeDuplicates();  // hidden items between two separators
        return items;
    };
    QStringList bar;
    for (QAction* menu : window().menuBar()->actions()) {
        if (menu->isVisible()) bar << menu->text();
    }
    // Compared exactly, half-width katakana and the "&H" mnemonic included.
    EXPECT_EQ(bar, (QStringList{"ﾌｧｲﾙ", "設定", "練習", "ケース練習", "ﾍﾙﾌﾟ(&H)"}));
    EXPECT_EQ(shown(window().settingsMenu()), (QStringList{"回転動作スピード", "-", "面の色入れ"}));
    EXPECT_EQ(shown(window().helpMenu()), (QStringList{"TEKORAについて", "Version"}));
    // Only the two ends of the file menu are fixed here.
    QStringList file = shown(window().fileMenu());
    EXPECT_EQ(file.front(), QStringLiteral("保存"));
    EXPECT_EQ(file.back(), QStringLiteral("終了"));
}

// A first start centres the window with its frame on the screen, once the
// window system has framed it (the offscreen platform frames windows with
// 2 pixels on every side).
TEST(MainWindowFirstStart, CentredWithItsFrame) {
    QTemporaryDir folder;
    MainWindow window(folder.path().toStdString());
    window.setQuitFunction([] {});
    window.show();
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    // Without a frame the centring check below would not tell frame from client area.
    ASSERT_NE(frame.size(), window.size()) << "the platform frames windows";
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Integer pixels times 15, then halved in integers. For example, a frame 769 wide on a 1280
    // screen gives 511 * 15 / 2 = 3832 twips.
    const int leftTwips = (screen.width() - frame.width()) * 15 / 2;
    const int topTwips = (screen.height() - frame.height()) * 15 / 2;
    // Same rounding as the About box: (3832 * 2 + 15) / 30 = 255.
    EXPECT_EQ(frame.topLeft(), QPoint((leftTwips * 2 + 15) / 30, (topTwips * 2 + 15) / 30));
    // Moved by the user afterwards, it stays where it was put.
    window.move(10, 20);
    QCoreApplication::processEvents();
    // Nothing moves it back to the centre after a later show or event pass.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(10, 20));
    window.setQuitFunction({});
}

// The main window keeps its size: nothing to drag or maximise into an area of
// default grey; the client area is pale green to its edges.
TEST_F(SmallDialogsTest, MainWindowHasAFixedSizeAndAPaleGreenClientArea) {
    const QSize size = window().size();
    EXPECT_EQ(window().minimumSize(), size);
    EXPECT_EQ(window().maximumSize(), size);
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    // A resize request larger than the fixed size is ignored.
    window().resize(size + QSize(300, 200));
    EXPECT_EQ(window().size(), size);

    // Client area 11475 x 6975 twips below the menu bar.
    EXPECT_EQ(window().canvas().size(), QSize(765, 465));
    EXPECT_EQ(size.width(), 765);
    const QImage image = window().grab().toImage();
    const int top = window().menuBar()->height();
    // Points on the left edge just under the menu bar, at the bottom corners, and on the right
    // edge three pixels under the bar.
    for (QPoint p : {QPoint(0, top), QPoint(size.width() - 1, size.height() - 1),
                     QPoint(0, size.height() - 1), QPoint(size.width() - 1, top + 3)}) {
        EXPECT_EQ(hex(toColorCode(image.pixel(p)) & 0xFFFFFF), hex(0xC0FFC0))
            << p.x() << "," << p.y();
    }
}

}  // namespace
}  // namespace tekora
