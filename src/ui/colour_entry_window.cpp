/*
 * Lets the user paint the stickers of two cube drawings and hand the colours over. The constructor
 * builds the surface and its canvas, then the controls, and then calls resetEntry. resetEntry
 * copies the cube's stickers into entryColors_, draws the outline, places the fill points and
 * fills them. A palette click sets selectedColor_ and colourChosen_, and a sticker click writes
 * that colour into entryColors_ and fills its region. decide asks, checks the counts and gives
 * entryColors_ to takeOver_.
 */
#include "ui/colour_entry_window.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "display/cube_canvas.h"
#include "display/drawing_surface.h"
#include "ui/click_label.h"
#include "ui/japanese_font.h"
#include "ui/message_dialog.h"
#include "ui/window_placement.h"

namespace tekora {

// Rows follow the entry position numbers. The fill point is the origin of the row's drawing plus
// offset: position 5, sticker 2 of F, is filled at (2400 - 300, 700 + 2100) = (2100, 2800), which
// lies inside its click area, x 1920 to 2415 and y 2520 to 2985.
const std::array<EntryPlace, kSlotCount> kEntryPlaces{{
    {Face::U, 1, {0, 300}, false, {2160, 840, 495, 375}},
    {Face::U, 2, {600, 600}, false, {2760, 1080, 495, 345}},
    {Face::U, 3, {-600, 600}, false, {1440, 1080, 495, 345}},
    {Face::U, 4, {0, 900}, false, {2160, 1440, 495, 345}},
    {Face::F, 1, {-300, 1400}, false, {1920, 1800, 375, 465}},
    {Face::F, 2, {-300, 2100}, false, {1920, 2520, 495, 465}},
    {Face::F, 3, {-900, 1100}, false, {1320, 1560, 495, 465}},
    {Face::F, 4, {-900, 1800}, false, {1320, 2280, 495, 465}},
    {Face::R, 1, {900, 1100}, false, {3120, 1560, 495, 465}},
    {Face::R, 2, {900, 1800}, false, {3120, 2280, 495, 465}},
    {Face::R, 3, {300, 1400}, false, {2520, 1800, 495, 465}},
    {Face::R, 4, {300, 2100}, false, {2520, 2520, 495, 465}},
    {Face::B, 1, {-300, 500}, true, {5160, 960, 495, 465}},
    {Face::B, 2, {-300, 1200}, true, {5160, 1680, 495, 465}},
    {Face::B, 3, {-900, 800}, true, {4560, 1320, 495, 465}},
    {Face::B, 4, {-900, 1500}, true, {4560, 1920, 495, 465}},
    {Face::L, 1, {900, 800}, true, {6360, 1320, 495, 465}},
    {Face::L, 2, {900, 1500}, true, {6360, 1920, 495, 465}},
    {Face::L, 3, {300, 500}, true, {5760, 960, 495, 465}},
    {Face::L, 4, {300, 1200}, true, {5760, 1680, 495, 465}},
    {Face::D, 1, {-600, 2000}, true, {4800, 2520, 495, 345}},
    {Face::D, 2, {0, 1700}, true, {5400, 2280, 495, 345}},
    {Face::D, 3, {0, 2300}, true, {5520, 2880, 495, 345}},
    {Face::D, 4, {600, 2000}, true, {6000, 2520, 495, 345}},
}};

// Names are only marked for translation here; pickColour translates them with tr when a box is
// picked. Box k is placed at x 1680 + 600 k twips, so box 0 spans 1680 to 1995 and box 5 spans
// 4680 to 4995.
const std::array<PaletteBox, 6> kPaletteBoxes{{
    {colorW, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "白")},
    {colorO, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "橙")},
    {colorG, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "緑")},
    {colorY, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "黄")},
    {colorR, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "赤")},
    {colorB, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "青")},
}};

namespace {

// Auto fill makes a plain label paint its Window colour, which it does not do by default; the text
// is kept black on every colour.
void setBackground(QWidget* widget, ColorCode color) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

// The count check of "配色決定" looks at the colours in this order and warns of
// the first one on five or more stickers.
struct CountRule {
    ColorCode color;
    const char* warning;
};
// The order differs from the palette, with green before orange. Only the first colour that reaches
// kTooMany is named, so with six white and five green stickers only the white warning is shown.
constexpr std::array<CountRule, 6> kCountRules{{
    {colorW, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "白色が多すぎます！")},
    {colorG, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "緑色が多すぎます！")},
    {colorO, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "橙色が多すぎます！")},
    {colorY, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "黄色が多すぎます！")},
    {colorR, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "赤色が多すぎます！")},
    {colorB, QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "青色が多すぎます！")},
}};
constexpr int kTooMany = 5;

// paintEntry goes index by index, faces in this order; every fill is bounded
// by the outline, so the order does not change the picture.
constexpr std::array<Face, 6> kPaintOrder{Face::U, Face::R, Face::F, Face::B, Face::L, Face::D};

// With no colour picked, the chosen-colour box takes the window's own background.
constexpr ColorCode kNoColourBackground = ColourEntryWindow::kBackColor;

}  // namespace

// Only the title hint is kept, so the caption has no close box; with reject() doing nothing, only
// the buttons end the modal loop.
ColourEntryWindow::ColourEntryWindow(const CubeState& cube, MessageService& messages,
                                     TakeOverFunction takeOver, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cube_(cube),
      messages_(messages),
      takeOver_(std::move(takeOver)) {
    setObjectName(QStringLiteral("ColourEntryWindow"));
    setWindowTitle(tr("色入れ"));
    setModal(true);
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    setFont(japaneseFont(9));
    setBackground(this, kBackColor);

    surface_ = std::make_unique<DrawingSurface>(width(), height());
    surface_->setBackground(kBackColor);
    // The canvas is created before buildControls, and later siblings stack above it, so the
    // transparent click zones lie on top of the drawing and receive the clicks.
    canvas_ = new CubeCanvas(*surface_, this);
    canvas_->setObjectName(QStringLiteral("entryCanvas"));
    canvas_->setGeometry(rect());
    buildControls();

    // Opening: the origins are constants, the palette boxes are coloured and
    // the click areas have no captions (buildControls); then a fresh start
    // from the cube.
    resetEntry();
}

// Members are destroyed before the QDialog base deletes its children, so without the explicit
// delete the canvas would still hold the surface after surface_ was freed.
ColourEntryWindow::~ColourEntryWindow() {
    // The canvas lets go of the surface when it goes, so it goes first.
    delete canvas_;
    canvas_ = nullptr;
}

void ColourEntryWindow::buildControls() {
    frontSideCaption_ = new QLabel(tr("表側"), this);
    frontSideCaption_->setObjectName(QStringLiteral("frontSideCaption"));
    frontSideCaption_->setFont(japaneseFont(14.25, true));
    frontSideCaption_->move(twipsToPixels(2040), twipsToPixels(240));
    frontSideCaption_->adjustSize();
    backSideCaption_ = new QLabel(tr("裏側"), this);
    backSideCaption_->setObjectName(QStringLiteral("backSideCaption"));
    backSideCaption_->setFont(japaneseFont(14.25, true));
    backSideCaption_->move(twipsToPixels(5400), twipsToPixels(240));
    backSideCaption_->adjustSize();

    const std::array<const char*, 6> faceNames{
        QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "上面"),
        QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "前面"),
        QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "右面"),
        QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "下面"),
        QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "後面"),
        QT_TRANSLATE_NOOP("tekora::ColourEntryWindow", "左面")};
    // Twips of each name's top-left corner, in the order of faceNames (U, F, R, D, B, L), which is
    // not the order of the entry positions: faceNameLabel(3) is "下面".
    const std::array<QPoint, 6> facePlaces{
        {{1200, 660}, {1080, 3000}, {3240, 3000}, {6480, 3000}, {4320, 720}, {6600, 720}}};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(tr(faceNames[i]), this);
        label->setObjectName(QStringLiteral("faceNameLabel(%1)").arg(i));
        label->setFont(japaneseFont(11.25));
        label->move(twipsToPixels(facePlaces[i].x()), twipsToPixels(facePlaces[i].y()));
        label->adjustSize();
        faceNameLabels_[i] = label;
    }

    // The click areas: captions blanked, no background, so the drawing shows
    // through them.
    for (int p = 0; p < kSlotCount; ++p) {
        // Each zone keeps its own p in the lambda, so a click paints exactly that entry position;
        // zones are numbered like kEntryPlaces.
        const QRect& area = kEntryPlaces[p].clickArea;
        auto* zone = new ClickLabel(QString(), this);
        zone->setObjectName(QStringLiteral("stickerZone(%1)").arg(p));
        zone->setGeometry(twipsRect(area.x(), area.y(), area.width(), area.height()));
        connect(zone, &ClickLabel::clicked, this, [this, p] { paintSticker(p); });
        stickerZones_[p] = zone;
    }

    for (int k = 0; k < 6; ++k) {
        auto* box = new ClickLabel(QString(), this);
        box->setObjectName(QStringLiteral("paletteBox(%1)").arg(k));
        box->setGeometry(twipsRect(1680 + 600 * k, 3720, 315, 315));
        box->setFrameShape(QFrame::Box);
        setBackground(box, kPaletteBoxes[k].color);
        connect(box, &ClickLabel::clicked, this, [this, k] { pickColour(k); });
        paletteBoxes_[k] = box;
    }

    chosenColourCaption_ = new QLabel(tr("選択した色："), this);
    chosenColourCaption_->setObjectName(QStringLiteral("chosenColourCaption"));
    chosenColourCaption_->move(twipsToPixels(5520), twipsToPixels(3780));
    chosenColourCaption_->adjustSize();
    chosenColourBox_ = new QLabel(this);
    chosenColourBox_->setObjectName(QStringLiteral("chosenColourBox"));
    chosenColourBox_->setFrameShape(QFrame::Box);
    chosenColourBox_->setAlignment(Qt::AlignCenter);
    chosenColourBox_->setGeometry(twipsRect(6600, 3750, 735, 300));
    instructionLabel_ = new QLabel(tr("色を選択し、面をクリックしてください"), this);
    instructionLabel_->setObjectName(QStringLiteral("instructionLabel"));
    instructionLabel_->setFrameShape(QFrame::Box);
    instructionLabel_->setFont(japaneseFont(11.25));
    instructionLabel_->move(twipsToPixels(1320), twipsToPixels(4440));
    instructionLabel_->adjustSize();

    acceptButton_ = new QPushButton(tr("配色決定"), this);
    acceptButton_->setObjectName(QStringLiteral("acceptButton"));
    acceptButton_->setGeometry(twipsRect(1440, 5040, 1695, 495));
    backButton_ = new QPushButton(tr("戻る"), this);
    backButton_->setObjectName(QStringLiteral("backButton"));
    backButton_->setGeometry(twipsRect(3720, 5040, 1335, 495));
    defaultColoursButton_ = new QPushButton(tr("初期色"), this);
    defaultColoursButton_->setObjectName(QStringLiteral("defaultColoursButton"));
    defaultColoursButton_->setGeometry(twipsRect(5640, 5040, 1095, 495));
    // No default button: Enter must not take the colours over by accident.
    for (QPushButton* button : {acceptButton_, backButton_, defaultColoursButton_})
        button->setAutoDefault(false);

    connect(acceptButton_, &QPushButton::clicked, this, &ColourEntryWindow::decide);
    // done() is called directly because reject() is overridden to do nothing; the painting is
    // dropped and the cube stays as it was.
    connect(backButton_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(defaultColoursButton_, &QPushButton::clicked, this, &ColourEntryWindow::resetEntry);
}

// Only the buttons close the window: Escape, or a close request of the window
// system, would throw the painting away without a word. "戻る" closes it
// without reject(); the program's end leaves the window's loop on its own.
void ColourEntryWindow::reject() {}

// Fills are bounded by black lines, so a fill stays inside one sticker only if drawEntryOutline
// has drawn that sticker's outline first.
void ColourEntryWindow::fillAt(int x, int y, ColorCode cl) {
    surface_->floodFill(x, y, cl);
}

void ColourEntryWindow::showChosen(const QString& name, ColorCode background) {
    chosenColourBox_->setText(name);
    setBackground(chosenColourBox_, background);
}

// The order matters: the outline bounds the fills, and setEntryPoints sets the points that
// paintEntry reads. Nothing clears the surface, so the outline is drawn over the old one and each
// region is refilled with the cube's colour.
void ColourEntryWindow::resetEntry() {
    colourChosen_ = false;
    showChosen(tr("なし"), kNoColourBackground);
    entryColors_ = cube_.stickers;
    drawEntryOutline();
    setEntryPoints();
    paintEntry();
}

void ColourEntryWindow::drawEntryOutline() {
    // Joins each point to the next; the pointer into the initializer list stays valid because the
    // list lives for the whole call.
    const auto polyline = [this](std::initializer_list<QPoint> points) {
        const QPoint* previous = nullptr;
        for (const QPoint& point : points) {
            if (previous != nullptr) {
                surface_->line(previous->x(), previous->y(), point.x(), point.y());
            }
            previous = &point;
        }
    };
    const int x0 = kFrontOrigin.x(), y0 = kFrontOrigin.y();
    const int x1 = kRearOrigin.x(), y1 = kRearOrigin.y();
    // Each pass draws one line of every family, moved 600 across and 300 down per step (700 down
    // for the V lines), so i = 0, 1, 2 give one edge, the middle line and the other edge of each 2
    // x 2 face. For i = 0 the first front line runs from (2400, 700) to (3600, 1300), then down to
    // (3600, 2700).
    for (int i = 0; i < 3; ++i) {
        const int a = 600 * i, b = 300 * i, c = 700 * i;
        polyline({{x0 - a, y0 + b}, {x0 - a + 1200, y0 + b + 600}, {x0 - a + 1200, y0 + b + 2000}});
        polyline({{x0 + a, y0 + b}, {x0 + a - 1200, y0 + b + 600}, {x0 + a - 1200, y0 + b + 2000}});
        polyline({{x0 - 1200, y0 + c + 600}, {x0, y0 + c + 1200}, {x0 + 1200, y0 + c + 600}});
        // The rear drawing runs the other way up: the vertical comes first and the diagonal ends
        // at the bottom, and its V lines peak at the origin, so D lies below B and L.
        polyline({{x1 + a - 1200, y1 - b + 600},
                  {x1 + a - 1200, y1 - b + 2000},
                  {x1 + a, y1 - b + 2600}});
        polyline({{x1 - a + 1200, y1 - b + 600},
                  {x1 - a + 1200, y1 - b + 2000},
                  {x1 - a, y1 - b + 2600}});
        polyline({{x1 - 1200, y1 + c + 600}, {x1, y1 + c}, {x1 + 1200, y1 + c + 600}});
    }
}

void ColourEntryWindow::setEntryPoints() {
    for (int p = 0; p < kSlotCount; ++p) {
        const EntryPlace& place = kEntryPlaces[p];
        // B1, for example, lies at the rear origin (5700, 700) plus (-300, 500) = (5400, 1200).
        entryPoints_[p] = (place.rear ? kRearOrigin : kFrontOrigin) + place.offset;
    }
}

void ColourEntryWindow::paintEntry() {
    // Every position matches exactly one (face, index) pair, so the scan fills each of the 24
    // positions once, with its slot's colour in entryColors_.
    for (int i = 1; i <= 4; ++i) {
        for (const Face face : kPaintOrder) {
            for (int p = 0; p < kSlotCount; ++p) {
                if (kEntryPlaces[p].face != face || kEntryPlaces[p].index != i) continue;
                fillAt(entryPoints_[p].x(), entryPoints_[p].y(), entryColors_[slotIndex(face, i)]);
            }
        }
    }
}

void ColourEntryWindow::pickColour(int box) {
    selectedColor_ = kPaletteBoxes[box].color;
    colourChosen_ = true;
    showChosen(tr(kPaletteBoxes[box].name), selectedColor_);
}

void ColourEntryWindow::paintSticker(int position) {
    // Until a palette box is picked, a click changes neither the working copy nor the drawing.
    if (!colourChosen_) return;
    const EntryPlace& place = kEntryPlaces[position];
    // Only the working copy changes; the cube passed in is not written here.
    entryColors_[slotIndex(place.face, place.index)] = selectedColor_;
    fillAt(entryPoints_[position].x(), entryPoints_[position].y(), selectedColor_);
}

void ColourEntryWindow::decide() {
    // Cancel leaves the window open with the painting kept.
    if (messages_.ask(tr("この配色でよいですか？"), tr("確認"), MessageButtons::OkCancel) !=
        MessageAnswer::Ok) {
        return;
    }

    // A colour on five or more stickers stops here after one warning; the window stays open and
    // nothing is handed over.
    for (const CountRule& rule : kCountRules) {
        const auto count = std::count(entryColors_.begin(), entryColors_.end(), rule.color);
        if (count >= kTooMany) {
            messages_.tell(tr(rule.warning), tr("警告"));
            return;
        }
    }
    // With no takeOver_ function the window still closes as accepted, but the colours go nowhere.
    if (takeOver_) takeOver_(entryColors_);
    done(QDialog::Accepted);
}

}  // namespace tekora
