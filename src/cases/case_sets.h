#pragma once
// The case sets of the two-look methods a 2x2x2 learner takes up next, made
// by the program from the model rather than typed in:
//
//   Ortega OLL  the last layer's orientation once the first face is done,
//               up to a top-layer turn: 7 cases
//   PBL         both layers oriented, each solved, adjacent- or
//               diagonal-swapped, up to turning the cube over: 5 cases
//   CLL         the first layer solved, the last layer's corners up to a
//               top-layer turn before and after: 42 cases
//   EG-1, EG-2  the same 42 last layers over a first layer with an adjacent,
//               resp. diagonal, swap
//
// How a case is held. The first layer is the down layer; a case is measured
// with the cube held still by its down-back-left corner, as the distance
// table holds it (solver/shortest_solution.h), and in the start colours, so
// the first layer is yellow. The first layers of EG-1 and EG-2 are held with
// their swap in one place: EG-1 swaps down-front-right and down-back-right
// (a solved bar on the left), EG-2 down-back-right and down-front-left. PBL
// keeps the worse layer on top: an adjacent swap under a diagonal one, the
// solved layer at the bottom. A case is a cube of pieces (model/piece_cube.h).
//
// What a case is. Two cubes show the same case when one becomes the other by
// turning the top layer before the case (the angle the learner finds it at)
// and after it (the top layer turned against the first layer, fixed by a
// final turn of the top layer). For Ortega OLL only the top's orientation
// counts. The last layer's pieces and twists are read in a fixed order, and
// the least reading over all those turns is the case's canonical form; its
// identifier is the set's name and that form ("cll-0012-1302": the twists of
// the top corners UFR UBR UBL UFL, then the pieces there as 0..3 in the same
// order), so it does not depend on the order in which cases are found nor on
// anything the program may learn later. PBL's identifier reads each layer's
// pieces the same way, top then bottom.
//
// Names are the orientation shape's usual name (H, Pi, Sune, Antisune, L, T,
// U; O for a top already oriented) and a number within it in the order of
// the identifiers: "Sune 3". Ortega OLL's names are the shapes alone, PBL's
// name the two layers ("Adjacent/Diagonal", top/bottom).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cube_state.h"
#include "model/piece_cube.h"
#include "solver/shortest_solution.h"

namespace tekora::cases {

enum class CaseSet { OrtegaOll, Pbl, Cll, Eg1, Eg2 };

inline constexpr std::array<CaseSet, 5> kCaseSets{CaseSet::OrtegaOll, CaseSet::Pbl, CaseSet::Cll,
                                                  CaseSet::Eg1, CaseSet::Eg2};

// "ortega-oll", "pbl", "cll", "eg1", "eg2": the command line's and the
// identifiers' names.
std::string_view caseSetName(CaseSet set);
std::optional<CaseSet> caseSetNamed(std::string_view name);

struct Case {
    CaseSet set = CaseSet::Cll;
    std::string id;     // "cll-0012-1302"
    std::string shape;  // "Sune"; PBL: "PBL"
    int number = 1;     // within the shape, from 1
    std::string name;   // "Sune 3"
    // The case as shown, held still, at the angle its algorithms start from;
    // the best algorithm solves it without a final top-layer turn.
    PieceCube state;
    Stickers stickers{};  // the same in the start colours
    std::string setup;    // a shortest formula from the solved cube to `state`, in R, U and F
    int length = 0;       // face turns of every algorithm
    // The shortest formulas that solve the case from `state`, easiest first
    // (see case_algorithms.h); at least one.
    std::vector<std::string> algorithms;
};

// The cases of a set in their shown order (by shape, then number), built on
// first use; safe to call from several threads.
const std::vector<Case>& casesOf(CaseSet set);

// Builds the set afresh (casesOf() is the one to use; this is for measuring).
std::vector<Case> buildCases(CaseSet set);

// The case a cube shows, held with the first layer at the bottom, when it is
// one of the set's: its place in casesOf(set).
std::optional<std::size_t> caseIndexOf(CaseSet set, const Stickers& stickers);

// The drill's goal, however the cube is held: for Ortega OLL the first
// layer's face all of its colour and the opposite face all of the last
// layer's (the start colours: yellow and white), every face one colour for the
// others.
bool reachedGoal(CaseSet set, const Stickers& stickers);

// What a picture of a case from above needs: the top face (U1..U4 of
// cube_state.h: back-left, back-right, front-left, front-right) and the top
// layer's stickers on each side face, left to right as one looks at that face.
struct TopView {
    std::array<ColorCode, 4> top{};
    std::array<ColorCode, 2> front{};
    std::array<ColorCode, 2> right{};
    std::array<ColorCode, 2> back{};
    std::array<ColorCode, 2> left{};
};
TopView topView(const Stickers& stickers);

// The top-layer turn U+ made `quarters` times (any number: four are none).
const PieceCube& upTurn(int quarters);

}  // namespace tekora::cases
