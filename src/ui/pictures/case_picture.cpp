#include "ui/pictures/case_picture.h"

#include <QPainter>

#include "display/drawing_surface.h"

namespace tekora::pictures {

QImage renderCasePicture(const cases::TopView& view, int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, std::max(1.0, pixels / 48.0)));

    // A strip of side stickers on each edge, the top face inside them.
    const double strip = pixels * 0.14;
    const double gap = pixels * 0.03;
    const double face = pixels - 2 * strip - 2 * gap;
    const double cell = face / 2;
    const double inner = strip + gap;

    const auto square = [&](double x, double y, double w, double h, ColorCode code) {
        painter.setBrush(toQColor(code));
        painter.drawRect(QRectF(x, y, w, h));
    };
    // U1..U4: back-left, back-right, front-left, front-right.
    square(inner, inner, cell, cell, view.top[0]);
    square(inner + cell, inner, cell, cell, view.top[1]);
    square(inner, inner + cell, cell, cell, view.top[2]);
    square(inner + cell, inner + cell, cell, cell, view.top[3]);

    // Each side's stickers run left to right as one looks at that side: the
    // front's left to right, the right's bottom to top, the back's right to
    // left and the left's top to bottom in the picture.
    const double far = pixels - strip;
    square(inner, far, cell, strip, view.front[0]);
    square(inner + cell, far, cell, strip, view.front[1]);
    square(far, inner + cell, strip, cell, view.right[0]);
    square(far, inner, strip, cell, view.right[1]);
    square(inner + cell, 0, cell, strip, view.back[0]);
    square(inner, 0, cell, strip, view.back[1]);
    square(0, inner, strip, cell, view.left[0]);
    square(0, inner + cell, strip, cell, view.left[1]);
    return image;
}

}  // namespace tekora::pictures
