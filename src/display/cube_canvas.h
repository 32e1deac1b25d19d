#pragma once
// The widget that shows a DrawingSurface. It paints the surface's image in
// paintEvent; while the surface is not persistent, each drawing step reaches
// the screen at once through a synchronous repaint. On a scaled screen the
// surface holds that many more pixels, which reach the screen one to one.

#include <QWidget>
#include <functional>

#include "display/drawing_surface.h"

namespace tekora {

class CubeCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit CubeCanvas(DrawingSurface& surface, QWidget* parent = nullptr);
    ~CubeCanvas() override;

    QSize sizeHint() const override;
    DrawingSurface& surface() { return surface_; }
    // Told, before painting, when the screen's scale differs from the
    // surface's (the window moved to another screen); it rescales the surface
    // and draws the picture again.
    void setScaleChanged(std::function<void(double scale)> changed) {
        scaleChanged_ = std::move(changed);
    }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect toWindow(const QRect& imageArea) const;  // image pixels to window pixels

    DrawingSurface& surface_;
    std::function<void(double)> scaleChanged_;
};

}  // namespace tekora
