#pragma once
// Algorithms for the cases, found and checked by the program.
//
// Search. The shortest algorithms come from the distance table: it holds the
// cube by its down-back-left corner and turns only U, R and F, and every
// shortest formula in those three faces is walked out of it exactly. Each
// such formula stands for 2^n formulas over all six faces: a move may be made
// on the opposite face instead (L+ is R+ followed by turning the whole cube
// like L+), and the moves after it then turn the faces where that rotation
// took them. Searching this wider set costs little and matters for the
// ranking: some cases have shortest formulas of fewer faces there. Ortega's
// T case is solved in seven turns of R and D alone (R D2 R D2 R' D2 R'),
// where every seven-turn formula of R, U and F turns three faces. A formula
// is kept only when the cube ends with the first layer back at the
// bottom (the rotation it leaves is one about the vertical axis).
//
// Ranking, easiest first: fewer different faces; then fewer different faces
// other than R, U and F; then fewer turns of those other faces; then a fixed
// order of the formulas (R before U before F before L, D, B; "+" before "-"
// before "2"), so the choice never changes between runs.
//
// The algorithm of a case starts at the case's angle and may leave the top
// layer to be turned at the end; that final turn is not part of it.

#include <string>
#include <string_view>
#include <vector>

#include "cases/case_sets.h"

namespace tekora::cases {

inline constexpr std::size_t kOfferedAlgorithms = 4;

struct RankedAlgorithms {
    int length = 0;                       // face turns
    std::vector<std::string> algorithms;  // easiest first, at most kOfferedAlgorithms
};

// The shortest formulas taking `state` (held still) to the goal of `set`,
// possibly with a final top-layer turn, in the program's notation.
RankedAlgorithms shortestAlgorithms(CaseSet set, const PieceCube& state);

// How easy a formula is to turn, as the ranking compares it: smaller is
// easier. Exposed for tests.
struct EaseKey {
    int faces = 0;
    int otherFaces = 0;
    int otherTurns = 0;
    std::string order;

    friend auto operator<=>(const EaseKey&, const EaseKey&) = default;
};
EaseKey easeOf(std::string_view formula);

// Whether a formula reaches the set's goal from the case, and from every
// top-layer turn of the top against the first layer before the case, possibly
// with a final top-layer turn, the first layer ending at the bottom.
// The longest formula of one's own kept for a case, in moves: the longest
// shortest solution of a 2x2x2 is 11 face turns, an algorithm of a case a
// dozen or so; past this it is no formula to learn, and a hint could not show
// it on one line.
inline constexpr std::size_t kLongestOwnFormulaMoves = 60;

struct FormulaVerdict {
    enum class Refusal {
        None,
        Empty,
        NotAMove,
        TooLong,
        FirstLayerMoved,
        CornersTwisted,
        CornersWrong
    };
    bool accepted = false;
    std::string message;  // why not, in English; empty when accepted
    // The same for a window to say in its own words.
    Refusal refusal = Refusal::None;
    int badMove = 0;  // NotAMove: which move, from 1
    int topTurn = 0;  // the top-layer turn before the case it failed from, 0..3
    int corners = 0;  // CornersTwisted, CornersWrong: how many
};
FormulaVerdict checkCaseFormula(const Case& c, std::string_view formula);

}  // namespace tekora::cases
