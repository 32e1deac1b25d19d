#pragma once
// The case trainer's drill without a window: posing a case, and what the
// attempts at the cases say.
//
// Posing. A case is posed as a random cube of it (the top layer turned
// against the first layer at random; for Ortega OLL the pieces of both layers
// placed at random as well), then a random top-layer turn, the angle the
// learner finds it at. The cube is reached from solved by a shortest scramble
// in R, U and F, one of all shortest ones drawn at random, never simply the
// shown (easiest) algorithm undone, with top-layer turns at either end. Where
// that is the only shortest way (the double diagonal swap of PBL and a few EG
// cases), the scramble is one turn longer.
//
// Attempts and statistics are plain values and pure functions over a list of
// attempts, so that the window and the practice store share them. Times are
// whole milliseconds, as the practice keeps them.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cases/case_sets.h"

namespace tekora::cases {

struct PosedCase {
    std::size_t caseIndex = 0;  // in casesOf(set)
    int topLayerTurn = 0;       // quarter turns U+ made after the case, 0..3
    Stickers stickers{};        // the posed cube in the start colours
    std::string scramble;       // program notation: "R+U-F2"
    std::string notation;       // usual notation: "R U' F2"
};

class CaseDrill {
  public:
    CaseDrill(CaseSet set, std::uint64_t seed) : set_(set), random_(seed) {}

    // A cube of the case at `caseIndex` of casesOf(set).
    PosedCase pose(std::size_t caseIndex);

    // A case drawn with the weights (one a case, as weakCaseWeights gives
    // them; all zero, or not one a case, draws uniformly), then posed.
    PosedCase poseWeighted(const std::vector<double>& weights);

    CaseSet set() const { return set_; }

  private:
    CaseSet set_;
    std::mt19937_64 random_;
};

// One attempt at a case.
struct CaseAttempt {
    std::string caseId;
    std::int64_t timeMs = 0;         // from the first turn to the goal
    std::int64_t recognitionMs = 0;  // from the cube shown to the first turn
};

struct CaseStatistics {
    int attempts = 0;
    std::optional<std::int64_t> meanMs;  // of all attempts, rounded
    std::optional<std::int64_t> bestMs;
    std::vector<std::int64_t> lastFiveMs;      // oldest first
    std::optional<std::int64_t> recentMeanMs;  // of lastFiveMs, rounded
    std::optional<std::int64_t> meanRecognitionMs;
};

// The statistics of one case over attempts in the order they were made.
CaseStatistics caseStatistics(const std::vector<CaseAttempt>& attempts, const std::string& caseId);

// How often to pose each case: its recent mean (the mean of its last five
// attempts), so a case twice as slow comes twice as often; a case not yet
// tried as often as the slowest tried one (all alike when none was tried).
std::vector<double> weakCaseWeights(const std::vector<std::string>& caseIds,
                                    const std::vector<CaseAttempt>& attempts);

// A place 0..n-1 drawn with the weights; uniform when they are all zero.
std::size_t drawWeighted(const std::vector<double>& weights, std::mt19937_64& random);

}  // namespace tekora::cases
