/*
 * Tests the message dialog and the service that shows it. Most tests go through showAndAnswer: it
 * sets up a timer handler, then calls service.ask, which blocks while the dialog runs its own
 * event loop. The handler records what is on screen into Seen, may move the dialog, and then
 * presses a button or Escape. The fixture's Ending and Settings are shared by the service and by
 * the test, so a test can stop dialogs from showing, preset a saved place, or read back where the
 * dialog was left.
 */
#include "ui/message_dialog.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <optional>
#include <vector>

#include "ui/modal_answer.h"
#include "ui/qstring_print.h"

namespace tekora {
namespace {

using testing::whenModalShows;

// What the test saw of the dialog while it was open.
struct Seen {
    QString caption;
    QString labelText;
    bool cancelShown = false;
    bool okShown = false;
    QSize size;
    QPoint pos;
    int labelWidth = 0;
    int labelHeight = 0;
    MessageAnswer answer = MessageAnswer::Ok;
};

enum class Press { Ok, Cancel, Escape };

// Members are built in the order they are declared, so service must stay below ending and
// settings, which it takes at construction.
class MessageDialogTest : public ::testing::Test {
  protected:
    // Shows the real dialog and answers it with `press`, after moving it to
    // `moveTo` when given.
    Seen showAndAnswer(const QString& text, const QString& caption, Press press,
                       std::optional<QPoint> moveTo = std::nullopt,
                       MessageButtons buttons = MessageButtons::Ok) {
        Seen seen;
        bool answered = false;
        // This must be registered before ask, because ask does not return until the dialog closes.
        // The timer fires inside the dialog's own modal loop.
        whenModalShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<MessageDialog*>(modal);
            // If some other modal widget is active, the handler returns without answering.
            // answered then stays false, and the check after ask reports it.
            if (dialog == nullptr) return;
            seen.caption = dialog->windowTitle();
            seen.labelText = dialog->textLabel()->text();
            seen.cancelShown = dialog->cancelButton()->isVisible();
            seen.okShown = dialog->okButton()->isVisible();
            // Size and position are read before any move, so they show where and how large the
            // dialog opened.
            seen.size = dialog->size();
            seen.pos = dialog->pos();
            seen.labelWidth = dialog->textLabel()->width();
            seen.labelHeight = dialog->textLabel()->height();
            // The move comes before the press, so whatever the dialog stores on closing reflects
            // the new place.
            if (moveTo) dialog->move(*moveTo);
            answered = true;
            switch (press) {
                case Press::Ok:
                    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
                    break;
                case Press::Cancel:
                    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                    break;
                case Press::Escape:
                    QTest::keyClick(dialog, Qt::Key_Escape);
                    break;
            }
        });
        seen.answer = service.ask(text, caption, buttons);
        EXPECT_TRUE(answered) << "the dialog never showed";
        // A null active modal widget confirms that the press actually closed the dialog.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog is still open";
        return seen;
    }

    Ending ending;
    Settings settings;
    MessageService service{ending, settings};
};

// The dialog's design, in twips (15 to the pixel): 5340 x 1590, the text at
// 120, 120, "OK" at 1560, 960 (1215 x 495) and "Cancel" at 3120, 960 (975 x 495).
TEST(MessageDialogLayout, CaptionsAndPlacesOfTheControls) {
    MessageDialog dialog(QStringLiteral("完成です。"), QStringLiteral("確認"),
                         MessageButtons::OkCancel);
    // Twips are converted to pixels at 15 per pixel and rounded. Every design value here divides
    // exactly: 5340 gives 356, 1590 gives 106, 960 gives 64, 1215 gives 81.
    const auto px = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("確認"));
    EXPECT_EQ(dialog.size(), QSize(px(5340), px(1590)));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("textLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("完成です。"));
    EXPECT_EQ(label->pos(), QPoint(px(120), px(120)));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(ok->geometry(), QRect(px(1560), px(960), px(1215), px(495)));
    EXPECT_EQ(cancel->geometry(), QRect(px(3120), px(960), px(975), px(495)));
}

TEST_F(MessageDialogTest, TheButtonPressedIsTheAnswer) {
    struct Case {
        const char* name;
        MessageButtons buttons;
        Press press;
        bool cancelShown;
        MessageAnswer answer;
    };
    // All cases reuse one service, so order matters. "notice after a question" checks that Cancel
    // is hidden again after an OkCancel dialog. Escape gives Cancel on a question but Ok on a
    // notice.
    const std::vector<Case> cases = {
        {"notice, OK", MessageButtons::Ok, Press::Ok, false, MessageAnswer::Ok},
        {"question, OK", MessageButtons::OkCancel, Press::Ok, true, MessageAnswer::Ok},
        {"question, Cancel", MessageButtons::OkCancel, Press::Cancel, true, MessageAnswer::Cancel},
        {"notice after a question", MessageButtons::Ok, Press::Ok, false, MessageAnswer::Ok},
        {"question, Escape cancels", MessageButtons::OkCancel, Press::Escape, true,
         MessageAnswer::Cancel},
        {"notice, Escape dismisses", MessageButtons::Ok, Press::Escape, false, MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = showAndAnswer(QStringLiteral("次の手順に進みます。"),
                                        QStringLiteral("確認"), c.press, std::nullopt, c.buttons);
        EXPECT_EQ(seen.caption, QStringLiteral("確認"));
        EXPECT_EQ(seen.labelText, QStringLiteral("次の手順に進みます。"));
        EXPECT_TRUE(seen.okShown);
        EXPECT_EQ(seen.cancelShown, c.cancelShown);
        EXPECT_EQ(seen.answer, c.answer);
    }
}

TEST_F(MessageDialogTest, OnceTheProgramIsEndingNothingShowsAndTheCloseBoxAnswers) {
    // A dialog that showed all the same is closed again, lest the test hang.
    bool shown = false;
    // Every 50 ms the timer clicks OK on any MessageDialog that has appeared. This lets ask return
    // even if a dialog showed, and shown records that it did.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->okButton()->click();
        }
    });
    closer.start(50);
    // Once ending has started, ask must answer without a dialog: Cancel for OkCancel and Ok for
    // Ok, the same answers Escape gave in the test above.
    ending.start();
    EXPECT_EQ(service.ask(QStringLiteral("やめますか？"), QStringLiteral("確認"),
                          MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(service.ask(QStringLiteral("お知らせ"), QStringLiteral("確認"), MessageButtons::Ok),
              MessageAnswer::Ok);
    EXPECT_FALSE(shown);
}

TEST_F(MessageDialogTest, WidthGrowsToTheLabelAndComesBack) {
    // Integer division turns the design size into pixels. With 5340 x 1590 twips this gives 356 x
    // 106.
    const int designWidth = MessageDialog::kWidthTwips / 15;
    const int designHeight = MessageDialog::kHeightTwips / 15;
    const QString longText = QStringLiteral(
        "白い面の四つの角をそろえたあと、黄色い角の位置を入れ替えてから向きをそろえます。"
        "この手順はしばらく続きます。");
    // The font and point size are taken to match the label's. The assertion below guards the
    // premise that the long text does not fit the design width.
    QFont labelFont(QStringLiteral("Noto Sans CJK JP"));
    labelFont.setPointSizeF(11.25);
    const int textWidth = QFontMetrics(labelFont).horizontalAdvance(longText);
    ASSERT_GT(textWidth, designWidth) << "the long text must be wider than the dialog";

    struct Case {
        const char* name;
        QString text;
        bool wide;
    };
    // The short text comes both before and after the long one, so the dialog must shrink back to
    // its design width after growing.
    const std::vector<Case> cases = {
        {"short", QStringLiteral("完成です。"), false},
        {"long", longText, true},
        {"short again", QStringLiteral("完成です。"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = showAndAnswer(c.text, QStringLiteral("確認"), Press::Ok);
        EXPECT_EQ(seen.size.height(), designHeight);
        if (c.wide) {
            EXPECT_GE(seen.labelWidth, textWidth);
            // The whole label shows, with the left margin repeated on its right.
            EXPECT_EQ(seen.size.width(), 2 * (120 / 15) + seen.labelWidth);
        } else {
            EXPECT_LT(seen.labelWidth, designWidth);
            EXPECT_EQ(seen.size.width(), designWidth);
        }
    }
}

TEST_F(MessageDialogTest, TwoLinesJoinedWithCrLfShowBothAndKeepTheHeight) {
    const QString first = QStringLiteral("一行目の文です。");
    const QString second = QStringLiteral("二行目の文です。");
    const Seen one = showAndAnswer(first, QStringLiteral("確認"), Press::Ok);
    const Seen two =
        showAndAnswer(first + QStringLiteral("\r\n") + second, QStringLiteral("確認"), Press::Ok);
    // The CR LF pair reaches the label as a single line feed.
    EXPECT_EQ(two.labelText, first + QLatin1Char('\n') + second);
    // A two-line label must be about twice as tall as a one-line label, allowing 2 pixels of
    // slack.
    EXPECT_GE(two.labelHeight, 2 * one.labelHeight - 2);
    EXPECT_EQ(two.size.height(), MessageDialog::kHeightTwips / 15);
}

TEST_F(MessageDialogTest, OpensAtTheSavedPlaceAndStoresWhereItWasLeft) {
    struct Case {
        const char* name;
        std::string left, top;
        QPoint opensAt;
        std::optional<QPoint> movedTo;
        std::string leftAfter, topAfter;
    };
    // Saved places are in twips and divided by 15: " 1500" and " 750" give 100 and 50. A decimal
    // part is dropped, and unreadable or empty text gives 0. The place written back has a leading
    // space, so moving to 200, 120 stores " 3000" and " 1800".
    const std::vector<Case> cases = {
        {"no saved place: top-left corner", "", "", {0, 0}, std::nullopt, " 0", " 0"},
        {"saved place", " 1500", " 750", {100, 50}, std::nullopt, " 1500", " 750"},
        {"saved place with decimals", " 1500.5", "junk", {100, 0}, std::nullopt, " 1500", " 0"},
        {"moved by the user", " 1500", " 750", {100, 50}, QPoint(200, 120), " 3000", " 1800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings are set anew in each case, because the previous case's dialog wrote its own
        // place into them.
        settings.line(settings_line::kMessageLeft) = c.left;
        settings.line(settings_line::kMessageTop) = c.top;
        const Seen seen =
            showAndAnswer(QStringLiteral("位置"), QStringLiteral("確認"), Press::Ok, c.movedTo);
        EXPECT_EQ(seen.pos, c.opensAt);
        EXPECT_EQ(settings.line(settings_line::kMessageLeft), c.leftAfter);
        EXPECT_EQ(settings.line(settings_line::kMessageTop), c.topAfter);
    }
}

TEST_F(MessageDialogTest, SavedPlaceOffEveryScreenIsBroughtBack) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // 900000 twips is 60000 pixels, far off any screen. The dialog must still end up wholly inside
    // the primary screen's available area.
    settings.line(settings_line::kMessageLeft) = " 900000";
    settings.line(settings_line::kMessageTop) = "-900000";
    const Seen seen = showAndAnswer(QStringLiteral("位置"), QStringLiteral("確認"), Press::Ok);
    EXPECT_TRUE(screen.contains(QRect(seen.pos, seen.size))) << seen.pos.x() << "," << seen.pos.y();
}

TEST_F(MessageDialogTest, ResponderAnswersWithoutADialog) {
    struct Call {
        QString text, caption;
        MessageButtons buttons;
    };
    std::vector<Call> calls;
    // Once a responder is set, ask and tell call it instead of showing a dialog. No modal widget
    // is active while it runs.
    service.setResponder([&](const QString& text, const QString& caption, MessageButtons buttons) {
        calls.push_back({text, caption, buttons});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    });
    settings.line(settings_line::kMessageLeft) = " 1500";

    EXPECT_EQ(service.ask(QStringLiteral("やめますか？"), QStringLiteral("確認"),
                          MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    // tell reaches the responder with Ok buttons and its own caption, as the second recorded call
    // shows.
    service.tell(QStringLiteral("お知らせ"), QStringLiteral("警告"));

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(calls[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(calls[1].caption, QStringLiteral("警告"));
    // No dialog opened, so nothing overwrote the saved left position.
    EXPECT_EQ(settings.line(settings_line::kMessageLeft), " 1500");
}

}  // namespace
}  // namespace tekora
