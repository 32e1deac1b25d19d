#pragma once
// Labels that take clicks: the face-name labels, the "手数" label, the
// transparent click zones on the drawing and the move pictures.

#include <QLabel>
#include <string>

namespace tekora {

// A label that reports a left click (press and release on it), as a button
// would. Without a caption and without a background it draws nothing, so the
// picture under it shows through.
class ClickLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// A clickable picture of one move, rendered by the program at the label's own
// size (the picture fills the label).
class MovePictureLabel : public ClickLabel {
    Q_OBJECT

  public:
    MovePictureLabel(std::string move, QWidget* parent = nullptr);
    const std::string& move() const { return move_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void render();
    std::string move_;
};

}  // namespace tekora
