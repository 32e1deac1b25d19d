// The controls that turn the cube by hand, undo, the scramble and the
// stopwatch. Every control that moves the cube passes a fixed formula to
// Shikiset.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cmath>

#include "display/cube_drawing.h"
#include "model/formula_interpreter.h"
#include "model/number_text.h"
#include "ui/click_label.h"
#include "ui/history_window.h"
#include "ui/main_window.h"

namespace tekora {

namespace {

// Formulas of the face buttons, rows U F R L B D, buttons "＋" "－" "２".
constexpr std::array<std::array<const char*, 3>, 6> kFaceButtonMoves{{{"U+", "U-", "U2"},
                                                                      {"F+", "F-", "F2"},
                                                                      {"R+", "R-", "R2"},
                                                                      {"L+", "L-", "L2"},
                                                                      {"B+", "B-", "B2"},
                                                                      {"D+", "D-", "D2"}}};

// Face-name labels: a half turn of the face they name.
constexpr std::array<const char*, 6> kFaceNameMoves{"U2", "L2", "F2", "B2", "R2", "D2"};

// Sticker click zones: the layer carrying the sticker under the zone turns
// across the nearby edge.
constexpr std::array<const char*, 8> kZoneMovesU{"F+", "R-", "L-", "B+", "F-", "L+", "R+", "B-"};
constexpr std::array<const char*, 8> kZoneMovesR{"B+", "U-", "F+", "D-", "F-", "U+", "B-", "D+"};
constexpr std::array<const char*, 8> kZoneMovesF{"R+", "U-", "D+", "R-", "L-", "U+", "D-", "L+"};
// Rotation click zones round the centres of U, F and R.
constexpr std::array<const char*, 12> kZoneMovesX{"Y-", "Z+", "Y+", "Z-", "Z+", "Z-",
                                                  "X-", "X+", "Y+", "X+", "X-", "Y-"};

char inverseModifier(char modifier) {
    switch (modifier) {
        case '+':
            return '-';
        case '-':
            return '+';
        case '2':
            return '2';
        default:
            return 0;
    }
}

}  // namespace

void MAINFM::connectMoveControls() {
    const auto passes = [this](auto* control, const std::string& formula) {
        connect(control, &std::remove_pointer_t<decltype(control)>::clicked, this,
                [this, formula] { Shikiset(formula); });
    };
    for (int row = 0; row < 6; ++row) {
        for (int i = 0; i < 3; ++i) passes(faceButtons_[row][i], kFaceButtonMoves[row][i]);
    }
    for (int i = 0; i < 6; ++i) passes(Label1_[i], kFaceNameMoves[i]);
    // Each picture passes the move it shows.
    for (MovePictureLabel* picture : Image2_) passes(picture, picture->move());
    for (MovePictureLabel* picture : Image1_) passes(picture, picture->move());
    for (int i = 0; i < 8; ++i) {
        passes(lblKU_[i], kZoneMovesU[i]);
        passes(lblKR_[i], kZoneMovesR[i]);
        passes(lblKF_[i], kZoneMovesF[i]);
    }
    for (int i = 0; i < 12; ++i) passes(lblX_[i], kZoneMovesX[i]);
}

void MAINFM::connectOtherControls() {
    connect(cmdModosi_, &QPushButton::clicked, this, &MAINFM::undoLastMove);
    connect(cmdRND_, &QPushButton::clicked, this, &MAINFM::scramble);
    connect(cmdTimer_, &QPushButton::clicked, this, &MAINFM::toggleStopwatch);
    connect(cmdHYOUJI_, &QPushButton::clicked, this, [this] {
        if (!flags_.ending) Shokika();
    });
    connect(cmdEND_, &QPushButton::clicked, this, [this] {
        history_->hide();
        close();
    });
    connect(Label13_, &ClickLabel::clicked, this, [this] { lblTESU_->setText(QString()); });
    connect(chkRIREKI_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (flags_.ending) return;
        if (ticked) {
            history_->show();
        } else {
            history_->hide();
        }
    });
}

void MAINFM::undoLastMove() {
    if (state_.undoTrail.empty() || flags_.ending) return;
    const std::string trail = state_.undoTrail;
    // The first character is the letter, the second the modifier; a typed
    // move may hold characters of several bytes.
    const std::size_t letterLength = characterLength(trail, 0);
    const std::size_t modifierLength = characterLength(trail, letterLength);
    const char inverse = modifierLength == 1 ? inverseModifier(trail[letterLength]) : 0;
    std::string formula = trail.substr(0, letterLength);
    if (inverse != 0) formula += inverse;
    Shikiset(formula);
    // Also drops the entry that the undo move itself put at the front.
    state_.undoTrail = trail.substr(letterLength + modifierLength);
}

void MAINFM::scramble() {
    if (flags_.ending) return;
    state_.undoTrail.clear();
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    flags_.quietMode = -1;
    constexpr std::array<char, 6> kFaces{'U', 'F', 'R', 'B', 'L', 'D'};
    constexpr std::array<char, 3> kModifiers{'+', '-', '2'};
    std::uniform_int_distribution<int> face(0, 5);
    std::uniform_int_distribution<int> modifier(0, 2);
    for (int i = 0; i < 18 && !flags_.ending; ++i) {
        const char letter = kFaces[face(random_)];
        Shikiset(std::string{letter, kModifiers[modifier(random_)]});
    }
    clearAfterScramble();
}

void MAINFM::putScramble(const std::string& formula) {
    if (flags_.ending) return;
    resetToSolved(cube_);
    state_.undoTrail.clear();
    flags_.quietMode = -1;
    Shikiset(formula);
    clearAfterScramble();
    if (!flags_.ending) drawing_->redrawReset();
}

void MAINFM::clearAfterScramble() {
    Timer1_->stop();
    state_.timingOn = 0;
    state_.abortRequested = 0;
    lblJIKAN_->setText(QString());
    lblTESU_->setText(QString());
    if (!flags_.ending) history_->clearList();
    state_.elapsedSeconds = 0;
    state_.moveCount = 0;
    state_.undoTrail.clear();
    flags_.quietMode = 0;
}

void MAINFM::toggleStopwatch() {
    if (state_.timingOn != 0) {
        state_.timingOn = 0;
        state_.elapsedSeconds = clampToInt32(leadingNumber(lblJIKAN_->text().toStdString()));
        Timer1_->stop();
    } else {
        state_.timingOn = -1;
        Timer1_->start(1000);
        state_.timerStartSeconds = clampToInt32(std::llround(nowSeconds()));
    }
}

void MAINFM::stopwatchTick() {
    const double seconds = nowSeconds() - state_.timerStartSeconds + state_.elapsedSeconds;
    lblJIKAN_->setText(QString::fromStdString(numberText(std::llround(seconds))));
}

}  // namespace tekora
