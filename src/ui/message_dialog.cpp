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

MessageDialog::MessageDialog(const QString& text, const QString& caption, bool offerCancel,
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
    cancel_->setVisible(offerCancel);
    connect(ok_, &QPushButton::clicked, this, [this] { finishWith(-1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(1); });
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
    finishWith(cancel_->isHidden() ? -1 : 1);
}

void MessageDialog::finishWith(std::int16_t result) {
    result_ = result;
    done(result == -1 ? QDialog::Accepted : QDialog::Rejected);
}

MessageService::MessageService(AppFlags& flags, Settings& settings, QWidget* parent)
    : flags_(flags), settings_(settings), parent_(parent) {}

void MessageService::showMessage(const QString& text, const QString& caption) {
    const bool offerCancel = flags_.msgResult == 2;
    if (flags_.ending) {
        flags_.msgResult = offerCancel ? 1 : -1;
        return;
    }
    if (responder_) {
        flags_.msgResult = responder_(text, caption, offerCancel);
        return;
    }
    auto* dialog = new MessageDialog(text, caption, offerCancel, parent_);
    const QPoint saved(twipsToPixels(settings_.positionAt(settings_line::kMessageLeft)),
                       twipsToPixels(settings_.positionAt(settings_line::kMessageTop)));
    dialog->move(placeOnScreen(QRect(saved, dialog->size())));

    QPointer<MessageDialog> guard(dialog);
    open_.push_back(guard);
    dialog->exec();
    std::erase(open_, guard);
    if (guard.isNull()) {
        // Destroyed with its parent while open: no button was pressed.
        flags_.msgResult = offerCancel ? 1 : -1;
        return;
    }
    flags_.msgResult = dialog->result16() != 0 ? dialog->result16() : (offerCancel ? 1 : -1);
    storePosition(*dialog);
    delete dialog;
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
