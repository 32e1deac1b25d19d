/*
 * Turns a left press and release on a label into a clicked signal, and shows a move picture drawn
 * at the label's size in device pixels. ClickLabel keeps the press in pressed_ until the release
 * comes, and MovePictureLabel draws a new picture on every resize.
 */
#include "ui/click_label.h"

#include <QMouseEvent>
#include <QPixmap>

#include "ui/pictures/built_pictures.h"
#include "ui/pictures/move_picture.h"

namespace tekora {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        // A release that ends outside the label clears the press but emits nothing.
        if (rect().contains(event->position().toPoint())) emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

MovePictureLabel::MovePictureLabel(std::string move, QWidget* parent)
    : ClickLabel({}, parent), move_(std::move(move)) {
    setScaledContents(true);
    setToolTip(QString::fromStdString(move_));
}

void MovePictureLabel::resizeEvent(QResizeEvent* event) {
    ClickLabel::resizeEvent(event);
    render();
}

void MovePictureLabel::render() {
    const qreal ratio = devicePixelRatioF();
    // The picture is sized in device pixels so it stays sharp on scaled screens. A 40 x 30 label
    // at ratio 1.5 gets a 60 x 45 image, and giving the image the same ratio makes it show at 40 x
    // 30 again.
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    QImage image = pictures::builtMovePicture(move_, pixels);
    if (image.isNull()) image = pictures::renderMovePicture(move_, pixels);
    image.setDevicePixelRatio(ratio);
    setPixmap(QPixmap::fromImage(image));
}

}  // namespace tekora
