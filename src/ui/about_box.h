#pragma once
// The About box: name, version and a credit line, without a title bar,
// centred on the screen and modal; "OK" (also Enter) closes it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace tekora {

class AboutBox : public QDialog {
    Q_OBJECT

  public:
    // Design sizes in twips.
    static constexpr int kWidthTwips = 6420;
    static constexpr int kHeightTwips = 3165;

    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return labels_[0]; }     // "TEKORA 2×2 "
    QLabel* platformLabel() const { return labels_[1]; }  // "for Windows"
    QLabel* versionLabel() const { return labels_[2]; }   // "Version  1.1"
    QLabel* creditLabel() const { return labels_[3]; }    // the credit line
    QPushButton* okButton() const { return ok_; }

    // Top-left corner, in pixels, that centres a window of `size` twips on a
    // screen of `screen` pixels: each edge cut to whole twips, as the box
    // places itself.
    static QPoint centredTopLeft(QSize screenPixels, QSize windowTwips);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* labels_[4] = {};
    QPushButton* ok_ = nullptr;
};

}  // namespace tekora
