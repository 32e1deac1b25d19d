#include "display/cube_canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace tekora {

CubeCanvas::CubeCanvas(DrawingSurface& surface, QWidget* parent)
    : QWidget(parent), surface_(surface) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.setObserver([this](const QRect& changed) {
        if (surface_.persistent()) {
            update(changed);
        } else {
            repaint(changed);
        }
    });
}

CubeCanvas::~CubeCanvas() {
    surface_.setObserver({});
}

QSize CubeCanvas::sizeHint() const {
    return surface_.image().size();
}

void CubeCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, QColor::fromRgb(toQRgb(kBackgroundColor)));
    painter.drawImage(area.topLeft(), surface_.image(), area);
}

}  // namespace tekora
