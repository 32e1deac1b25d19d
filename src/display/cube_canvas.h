#pragma once
// The widget that shows a DrawingSurface. It paints the surface's image in
// paintEvent; while the surface is not persistent, each drawing step reaches
// the screen at once through a synchronous repaint.

#include <QWidget>

#include "display/drawing_surface.h"

namespace tekora {

class CubeCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit CubeCanvas(DrawingSurface& surface, QWidget* parent = nullptr);
    ~CubeCanvas() override;

    QSize sizeHint() const override;
    DrawingSurface& surface() { return surface_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    DrawingSurface& surface_;
};

}  // namespace tekora
