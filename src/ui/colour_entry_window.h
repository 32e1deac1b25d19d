#pragma once
// The colour entry window `Colsen2`: the user copies the colours of a real
// cube by picking a colour from the palette and clicking stickers in two
// drawings, "表側" (U, F, R) and "裏側" (B, L, D). "配色決定" hands the painted
// colours over once they pass the count check (no colour on five or more
// stickers); until then the cube of the main window is not touched.
//
// Entry positions 0..23 number the clickable stickers face by face in the order
// U, F, R, B, L, D: position p is sticker p mod 4 + 1 of face (p div 4).

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/cube_state.h"

class QLabel;
class QPushButton;

namespace tekora {

class ClickLabel;
class CubeCanvas;
class DrawingSurface;
class MessageService;

// Where one entry position lies: its face and slot, the fill point and the
// click area, in twips of the window's client area.
struct EntryPlace {
    Face face;
    int index;        // 1..4
    QPoint offset;    // fill point, from the origin of its drawing
    bool rear;        // in the "裏側" drawing
    QRect clickArea;  // left, top, width, height
};

// Table of the 24 positions, in position order.
extern const std::array<EntryPlace, kSlotCount> kEntryPlaces;

// The palette boxes, in the order of `picCOL`, and their names in `Label3`.
struct PaletteBox {
    ColorCode color;
    const char* name;
};
extern const std::array<PaletteBox, 6> kPaletteBoxes;

class Colsen2 : public QDialog {
    Q_OBJECT

  public:
    // Design sizes in twips.
    static constexpr int kWidthTwips = 9000;
    static constexpr int kHeightTwips = 6720;
    static constexpr ColorCode kBackColor = 0xFFFFC0;
    static constexpr QPoint kFrontOrigin{2400, 700};
    static constexpr QPoint kRearOrigin{5700, 700};

    // Given the colours accepted by "配色決定"; writes them into the cube and
    // shows them (the main window's part).
    using TakeOverFunction = std::function<void(const Stickers& colours)>;

    // `cube` is read when the window opens and on "初期色"; `messages` asks the
    // question and gives the warnings. Both must outlive the window.
    Colsen2(const CubeState& cube, MessageService& messages, TakeOverFunction takeOver,
            QWidget* parent = nullptr);
    ~Colsen2() override;

    // Paints the region around (x, y) twips of this window's drawing with cl,
    // bounded by black: the main window's NURI on this window.
    void NURI1(std::int16_t x, std::int16_t y, ColorCode cl);

    // The working copy, in slot order like CubeState::stickers.
    const Stickers& entryColors() const { return entryColors_; }
    ColorCode selectedColor() const { return selectedColor_; }
    std::int16_t colorChosen() const { return colorChosen_; }
    // Fill point of entry position p, twips.
    QPoint entryPoint(int position) const { return entryPoints_.at(position); }

    DrawingSurface& surface() { return *surface_; }
    CubeCanvas& canvas() { return *canvas_; }

    QLabel* Label7() const { return Label7_; }
    QLabel* Label8() const { return Label8_; }
    QLabel* Label1(int i) const { return Label1_.at(i); }
    ClickLabel* Label2(int i) const { return Label2_.at(i); }
    ClickLabel* picCOL(int i) const { return picCOL_.at(i); }
    QLabel* Label4() const { return Label4_; }
    QLabel* Label3() const { return Label3_; }
    QLabel* Label5() const { return Label5_; }
    QPushButton* cmdKetei() const { return cmdKetei_; }
    QPushButton* cmdModori() const { return cmdModori_; }
    QPushButton* cmdShoki() const { return cmdShoki_; }

  protected:
    // Escape and the window system's close do nothing: the window has no
    // close box, and only its buttons close it.
    void reject() override;

  private:
    void buildControls();
    void ResetEntry();
    void DrawEntryOutline();
    void SetEntryPoints();
    void PaintEntry();
    void pickColour(int box);
    void paintSticker(int position);
    void decide();  // "配色決定"
    void showChosen(const QString& name, ColorCode background);

    const CubeState& cube_;
    MessageService& messages_;
    TakeOverFunction takeOver_;
    std::unique_ptr<DrawingSurface> surface_;
    CubeCanvas* canvas_ = nullptr;

    Stickers entryColors_{};
    ColorCode selectedColor_ = 0;
    std::int16_t colorChosen_ = 0;
    std::array<QPoint, kSlotCount> entryPoints_{};

    QLabel* Label7_ = nullptr;
    QLabel* Label8_ = nullptr;
    std::array<QLabel*, 6> Label1_{};
    std::array<ClickLabel*, kSlotCount> Label2_{};
    std::array<ClickLabel*, 6> picCOL_{};
    QLabel* Label4_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label5_ = nullptr;
    QPushButton* cmdKetei_ = nullptr;
    QPushButton* cmdModori_ = nullptr;
    QPushButton* cmdShoki_ = nullptr;
};

}  // namespace tekora
