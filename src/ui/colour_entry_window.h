#pragma once
// The colour entry window `ColourEntryWindow`: the user copies the colours of a real
// cube by picking a colour from the palette and clicking stickers in two
// drawings, "表側" (U, F, R) and "裏側" (B, L, D). "配色決定" hands the painted
// colours over once they pass the count check (no colour on five or more
// stickers); until then the cube of the main window is not touched.
//
// Entry positions 0..23 number the clickable stickers face by face in the order
// U, F, R, B, L, D: position p is sticker p mod 4 + 1 of face (p div 4).

#include <QDialog>
#include <array>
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

// The palette boxes, in the order of paletteBox(), and their names in
// chosenColourBox().
struct PaletteBox {
    ColorCode color;
    const char* name;
};
extern const std::array<PaletteBox, 6> kPaletteBoxes;

class ColourEntryWindow : public QDialog {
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
    ColourEntryWindow(const CubeState& cube, MessageService& messages, TakeOverFunction takeOver,
                      QWidget* parent = nullptr);
    ~ColourEntryWindow() override;

    // Paints the region around (x, y) twips of this window's drawing with cl,
    // bounded by black: the main window's fillAt on this window.
    void fillAt(int x, int y, ColorCode cl);

    // The working copy, in slot order like CubeState::stickers.
    const Stickers& entryColors() const { return entryColors_; }
    ColorCode selectedColor() const { return selectedColor_; }
    // Whether a colour of the palette has been picked since the window opened
    // or "初期色" was pressed: until then a click on a sticker paints nothing.
    bool colourChosen() const { return colourChosen_; }
    // Fill point of entry position p, twips.
    QPoint entryPoint(int position) const { return entryPoints_.at(position); }

    DrawingSurface& surface() { return *surface_; }
    CubeCanvas& canvas() { return *canvas_; }

    QLabel* frontSideCaption() const { return frontSideCaption_; }
    QLabel* backSideCaption() const { return backSideCaption_; }
    QLabel* faceNameLabel(int i) const { return faceNameLabels_.at(i); }
    ClickLabel* stickerZone(int i) const { return stickerZones_.at(i); }
    ClickLabel* paletteBox(int i) const { return paletteBoxes_.at(i); }
    QLabel* chosenColourCaption() const { return chosenColourCaption_; }
    QLabel* chosenColourBox() const { return chosenColourBox_; }
    QLabel* instructionLabel() const { return instructionLabel_; }
    QPushButton* acceptButton() const { return acceptButton_; }
    QPushButton* backButton() const { return backButton_; }
    QPushButton* defaultColoursButton() const { return defaultColoursButton_; }

  protected:
    // Escape and the window system's close do nothing: the window has no
    // close box, and only its buttons close it.
    void reject() override;

  private:
    void buildControls();
    void resetEntry();
    void drawEntryOutline();
    void setEntryPoints();
    void paintEntry();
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
    bool colourChosen_ = false;
    std::array<QPoint, kSlotCount> entryPoints_{};

    QLabel* frontSideCaption_ = nullptr;
    QLabel* backSideCaption_ = nullptr;
    std::array<QLabel*, 6> faceNameLabels_{};
    std::array<ClickLabel*, kSlotCount> stickerZones_{};
    std::array<ClickLabel*, 6> paletteBoxes_{};
    QLabel* chosenColourCaption_ = nullptr;
    QLabel* chosenColourBox_ = nullptr;
    QLabel* instructionLabel_ = nullptr;
    QPushButton* acceptButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* defaultColoursButton_ = nullptr;
};

}  // namespace tekora
