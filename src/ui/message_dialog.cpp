#include "ui/message_dialog.h"

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "ui/window_placement.h"

namespace tekora {

namespace {

constexpr int kLabelLeft = 120;  // twips
constexpr int kLabelTop = 120;
constexpr int kButtonTop = 960;
constexpr int kButtonHeight = 495;
constexpr int kOkLeft = 1560;
constexpr int kOkWidth = 1215;
constexpr int kCancelLeft = 3120;
constexpr int kCancelWidth = 975;

}  // namespace

MessageDialog::MessageDialog(const QString& text, const QString& caption, MessageButtons buttons,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(caption);
    setModal(true);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("textLabel"));
    label_->setTextFormat(Qt::PlainText);
    QFont labelFont(QStringLiteral("Noto Sans CJK JP"));
    labelFont.setPointSizeF(11.25);
    label_->setFont(labelFont);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label_->setText(shown);
    label_->move(twipsToPixels(kLabelLeft), twipsToPixels(kLabelTop));
    label_->adjustSize();  // the label follows its text

    ok_ = new QPushButton(tr("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setGeometry(twipsRect(kOkLeft, kButtonTop, kOkWidth, kButtonHeight));
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setGeometry(twipsRect(kCancelLeft, kButtonTop, kCancelWidth, kButtonHeight));
    cancel_->setVisible(buttons == MessageButtons::OkCancel);
    connect(ok_, &QPushButton::clicked, this, [this] { finishWith(MessageAnswer::Ok); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(MessageAnswer::Cancel); });
    ok_->setFocus();

    // Never narrower than the design width; wide enough for the whole label,
    // with the same margin on its right as on its left, when the label is
    // wider (the label's own width alone would cut off the end of the text).
    // The height stays whatever the text.
    const int width =
        std::max(twipsToPixels(kWidthTwips), 2 * twipsToPixels(kLabelLeft) + label_->width());
    setFixedSize(width, twipsToPixels(kHeightTwips));
}

void MessageDialog::reject() {
    finishWith(cancel_->isHidden() ? MessageAnswer::Ok : MessageAnswer::Cancel);
}

void MessageDialog::finishWith(MessageAnswer answer) {
    answer_ = answer;
    done(answer == MessageAnswer::Ok ? QDialog::Accepted : QDialog::Rejected);
}

MessageService::MessageService(const Ending& ending, Settings& settings, QWidget* parent)
    : ending_(ending), settings_(settings), parent_(parent) {}

MessageAnswer MessageService::ask(const QString& text, const QString& caption,
                                  MessageButtons buttons) {
    // What the close box answers.
    const MessageAnswer dismissed =
        buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    if (ending_.started()) return dismissed;
    if (responder_) return responder_(text, caption, buttons);
    auto* dialog = new MessageDialog(text, caption, buttons, parent_);
    const QPoint saved(twipsToPixels(settings_.positionAt(settings_line::kMessageLeft)),
                       twipsToPixels(settings_.positionAt(settings_line::kMessageTop)));
    dialog->move(placeOnScreen(QRect(saved, dialog->size())));

    QPointer<MessageDialog> guard(dialog);
    open_.push_back(guard);
    dialog->exec();
    std::erase(open_, guard);
    // Destroyed with its parent while open: no button was pressed.
    if (guard.isNull()) return dismissed;
    const MessageAnswer answer = dialog->answer().value_or(dismissed);
    storePosition(*dialog);
    delete dialog;
    return answer;
}

void MessageService::closeAll() {
    // Innermost first: each closed dialog's caller resumes only after the ones
    // opened above it have returned.
    const std::vector<QPointer<MessageDialog>> open = open_;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (MessageDialog* dialog = it->data()) {
            storePosition(*dialog);
            static_cast<QDialog*>(dialog)->reject();
        }
    }
}

void MessageService::storePosition(const MessageDialog& dialog) {
    settings_.setPosition(settings_line::kMessageLeft, pixelsToTwips(dialog.pos().x()));
    settings_.setPosition(settings_line::kMessageTop, pixelsToTwips(dialog.pos().y()));
}

}  // namespace tekora
