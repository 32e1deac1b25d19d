#include "display/cube_canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace tekora {

CubeCanvas::CubeCanvas(DrawingSurface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.setObserver([this](const QRect& changed) {
        const QRect area = toWindow(changed);
        if (surface_.persistent()) {
            update(area);
        } else {
            repaint(area);
        }
    });
}

CubeCanvas::~CubeCanvas() {
    surface_.setObserver({});
}

QSize CubeCanvas::sizeHint() const {
    return surface_.logicalSize();
}

QRect CubeCanvas::toWindow(const QRect& imageArea) const {
    const double scale = surface_.scale();
    if (scale == 1.0) return imageArea;
    return QRectF(imageArea.x() / scale, imageArea.y() / scale, imageArea.width() / scale,
                  imageArea.height() / scale)
        .toAlignedRect();
}

void CubeCanvas::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale: the picture is drawn afresh there.
    if (scaleChanged_ && devicePixelRatioF() != surface_.scale()) {
        scaleChanged_(devicePixelRatioF());
    }
    QPainter painter(this);
    const QRect area = event->rect();
    const double scale = surface_.scale();
    if (scale == 1.0) {
        const QRect picture = area & surface_.indexedImage().rect();
        // Only what the picture does not cover needs the background.
        if (picture != area) {
            for (const QRect& rest : QRegion(area).subtracted(picture)) {
                painter.fillRect(rest, toQColor(surface_.background()));
            }
        }
        painter.drawImage(picture.topLeft(), surface_.indexedImage(), picture);
        return;
    }
    painter.fillRect(area, toQColor(surface_.background()));
    // Image pixels one to one onto the screen's pixels, never stretched.
    const QRect source =
        QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale)
            .toAlignedRect() &
        surface_.indexedImage().rect();
    const QRectF target(source.x() / scale, source.y() / scale, source.width() / scale,
                        source.height() / scale);
    painter.drawImage(target, surface_.indexedImage(), source);
}

}  // namespace tekora
