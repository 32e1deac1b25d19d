// Every problem can be answered within its allowance: a breadth-first search
// from the set-up finds the shortest answer in face turns that the judge
// accepts, with rotations free, and that answer is replayed through the
// interpreter with the challenge counting on.
//
// Rotations cost nothing, so the search holds the back-down-left corner still
// and turns only U, R and F (nine face turns), as any answer can be rewritten;
// the judge, which reads the cube as it is held, is asked about each of the 24
// ways of holding a position.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "challenge/challenge_attempt.h"
#include "challenge/challenge_judge.h"
#include "challenge/challenge_problems.h"
#include "model/cube_fixture.h"
#include "model/turn_tables.h"

namespace tekora::challenge {
namespace {

using testing::stateAfter;

using Permutation = std::array<std::uint8_t, kSlotCount>;  // live[d] = before[p[d]]

// The permutation a formula makes of the slots, read from the model's own turns.
Permutation permutationOf(std::string_view formula) {
    Stickers slots{};
    for (int i = 0; i < kSlotCount; ++i) slots[i] = i;
    CubeModel model;
    model.live.stickers = slots;
    model.syncSnapshot();
    AppFlags flags;
    TurnRecord record;
    InterpreterEffects none;
    FormulaInterpreter(model, flags, record, none).runFormula(formula);
    Permutation p{};
    for (int i = 0; i < kSlotCount; ++i) p[i] = static_cast<std::uint8_t>(model.live.stickers[i]);
    return p;
}

const std::array<const char*, 9> kMoves{"U+", "U-", "U2", "R+", "R-", "R2", "F+", "F-", "F2"};

// The 24 ways of holding the cube, as formulas of rotations.
std::vector<std::string> orientations() {
    std::vector<std::string> found{""};
    std::vector<Permutation> seen{permutationOf("")};
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const char* turn : {"X+", "Y+", "Z+"}) {
            const std::string next = found[i] + turn;
            const Permutation p = permutationOf(next);
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) {
                seen.push_back(p);
                found.push_back(next);
            }
        }
    }
    return found;
}

// A position as the colour index of each slot, three bits each. The back-down-
// left corner never moves, so its three slots are left out and 21 fit.
using Key = std::uint64_t;
constexpr std::array<int, 3> kFixedSlots{slotIndex('D', '2'), slotIndex('B', '2'),
                                         slotIndex('L', '4')};

int colourIndex(ColorCode colour) {
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].color == colour) return static_cast<int>(i);
    }
    return 7;
}

Key keyOf(const Stickers& s) {
    Key key = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        if (std::find(kFixedSlots.begin(), kFixedSlots.end(), i) != kFixedSlots.end()) continue;
        key = key << 3 | static_cast<Key>(colourIndex(s[i]));
    }
    return key;
}

Stickers permuted(const Permutation& p, const Stickers& s) {
    Stickers out{};
    for (int i = 0; i < kSlotCount; ++i) out[i] = s[p[i]];
    return out;
}

bool anyFaceOneColour(const Stickers& s) {
    for (int f = 0; f < 6; ++f) {
        if (s[4 * f] == s[4 * f + 1] && s[4 * f] == s[4 * f + 2] && s[4 * f] == s[4 * f + 3]) {
            return true;
        }
    }
    return false;
}

struct Answer {
    bool found = false;
    std::string hold;       // rotations before the answer
    std::string moves;      // the face turns
    std::string finalHold;  // rotations after, to hold it as the judge accepts it
    int length = 0;
};

class Search {
  public:
    explicit Search(int problem) : problem_(problem) {
        for (const char* move : kMoves) moves_.push_back(permutationOf(move));
        for (const std::string& hold : orientations()) {
            holds_.push_back(hold);
            holdPermutations_.push_back(permutationOf(hold));
        }
    }

    // The shortest answer of at most `maxLength` face turns.
    Answer shortest(const CubeState& setUp, int maxLength) {
        Answer answer;
        const Stickers start = holdUpright(setUp.stickers, answer.hold);
        if (kProblems[problem_ - 1].goal == Goal::AllFacesOneColour)
            return meetInTheMiddle(start, maxLength, answer);
        return breadthFirst(start, maxLength, answer);
    }

  private:
    static constexpr const char* kNotAccepted = "-";

    struct Visit {
        Key next;  // towards the start (forward search) or the goal (backward search)
        int move;  // -1 at the start or the goal
    };
    using Visits = std::unordered_map<Key, Visit>;

    // The set-up held with the back-down-left piece where it belongs.
    Stickers holdUpright(const Stickers& setUp, std::string& hold) {
        const Stickers solved = solvedCube().stickers;
        for (std::size_t h = 0; h < holds_.size(); ++h) {
            const Stickers held = permuted(holdPermutations_[h], setUp);
            if (std::all_of(kFixedSlots.begin(), kFixedSlots.end(),
                            [&](int slot) { return held[slot] == solved[slot]; })) {
                hold = holds_[h];
                return held;
            }
        }
        ADD_FAILURE() << "no way of holding the set-up upright";
        return setUp;
    }

    // Goals A and B: level by level from the set-up until the judge accepts.
    Answer breadthFirst(const Stickers& start, int maxLength, Answer answer) {
        Visits visited;
        visited.emplace(keyOf(start), Visit{0, -1});
        std::vector<Stickers> level{start};
        for (int depth = 0; depth <= maxLength && !level.empty(); ++depth) {
            for (const Stickers& position : level) {
                const std::string hold = acceptedHold(position);
                if (hold == kNotAccepted) continue;
                answer.found = true;
                answer.finalHold = hold;
                answer.length = depth;
                answer.moves = pathToEnd(visited, keyOf(position), true);
                return answer;
            }
            level = expand(level, visited, false);
        }
        return answer;
    }

    // Goal C: with the back-down-left piece in place, six one-colour faces are
    // the solved cube alone, so the search grows from both ends and stops at
    // the first level where they meet.
    Answer meetInTheMiddle(const Stickers& start, int maxLength, Answer answer) {
        const Stickers goal = solvedCube().stickers;
        EXPECT_EQ(acceptedHold(goal), "") << "the judge accepts the solved cube as held";
        Visits fromStart{{keyOf(start), Visit{0, -1}}};
        Visits fromGoal{{keyOf(goal), Visit{0, -1}}};
        std::vector<Stickers> startLevel{start};
        std::vector<Stickers> goalLevel{goal};
        int startDepth = 0;
        int goalDepth = 0;
        if (keyOf(start) == keyOf(goal)) {
            answer.found = true;
            return answer;
        }
        while (startDepth + goalDepth < maxLength) {
            const bool growStart = startLevel.size() <= goalLevel.size();
            std::vector<Stickers>& level = growStart ? startLevel : goalLevel;
            Visits& own = growStart ? fromStart : fromGoal;
            const Visits& other = growStart ? fromGoal : fromStart;
            level = expand(level, own, !growStart);
            (growStart ? startDepth : goalDepth) += 1;
            for (const Stickers& position : level) {
                const Key key = keyOf(position);
                if (other.count(key) == 0) continue;
                // Every path through this level is equally long from its own
                // end; the other end's depth of the meeting point decides.
                const std::string first = pathToEnd(fromStart, key, true);
                const std::string second = pathToEnd(fromGoal, key, false);
                const int length = static_cast<int>(first.size() + second.size()) / 2;
                if (!answer.found || length < answer.length) {
                    answer.found = true;
                    answer.length = length;
                    answer.moves = first + second;
                }
            }
            if (answer.found) return answer;
        }
        return answer;
    }

    // The next level: every position one face turn beyond `level` not seen
    // before. Backwards, a position is recorded with the turn that leads from
    // it to the position it came from.
    std::vector<Stickers> expand(const std::vector<Stickers>& level, Visits& visited,
                                 bool backwards) {
        std::vector<Stickers> next;
        for (const Stickers& position : level) {
            const Key from = keyOf(position);
            for (std::size_t m = 0; m < moves_.size(); ++m) {
                const std::size_t turn = backwards ? inverse(m) : m;
                const Stickers turned = permuted(moves_[turn], position);
                if (visited.emplace(keyOf(turned), Visit{from, static_cast<int>(m)}).second) {
                    next.push_back(turned);
                }
            }
        }
        return next;
    }

    static std::size_t inverse(std::size_t move) {
        switch (move % 3) {
            case 0:
                return move + 1;  // "+" and "-"
            case 1:
                return move - 1;
            default:
                return move;  // "2"
        }
    }

    // The face turns between a position and its search's end: from the start
    // to it (forward), or from it to the goal (backward).
    static std::string pathToEnd(const Visits& visited, Key key, bool forward) {
        std::vector<int> path;
        for (; visited.at(key).move >= 0; key = visited.at(key).next) {
            path.push_back(visited.at(key).move);
        }
        if (forward) std::reverse(path.begin(), path.end());
        std::string moves;
        for (int m : path) moves += kMoves[m];
        return moves;
    }

    // The rotations after which the judge accepts the position, or kNotAccepted.
    std::string acceptedHold(const Stickers& position) {
        // Every goal asks for at least one face of one colour: a cheap filter.
        if (!anyFaceOneColour(position)) return kNotAccepted;
        for (std::size_t h = 0; h < holds_.size(); ++h) {
            CubeState cube;
            cube.stickers = permuted(holdPermutations_[h], position);
            if (judgeProblem(problem_, cube)) return holds_[h];
        }
        return kNotAccepted;
    }

    int problem_;
    std::vector<Permutation> moves_;
    std::vector<std::string> holds_;
    std::vector<Permutation> holdPermutations_;
};

// Any position is at most 11 face turns from solved, so no answer is longer.
constexpr int kLongestAnswer = 11;

TEST(Fairness, EveryProblemHasAnAnswerWithinItsAllowance) {
    for (int n = 1; n <= kProblemCount; ++n) {
        const Problem& problem = kProblems[n - 1];
        SCOPED_TRACE(n);
        Search search(n);
        const Answer answer = search.shortest(stateAfter(problem.setup), kLongestAnswer);
        ASSERT_TRUE(answer.found);
        EXPECT_GT(answer.length, 0) << "the set-up itself is no answer";
        EXPECT_LE(answer.length, problem.allowance) << answer.moves;
        std::printf("problem %2d: shortest answer %2d of %2d face turns: %s%s%s\n", n,
                    answer.length, problem.allowance, answer.hold.c_str(), answer.moves.c_str(),
                    answer.finalHold.c_str());

        // Replayed as the player would: set-up in quiet mode, then the answer
        // counted as the challenge mode counts the interpreter's reports, then
        // judged.
        CubeModel model;
        resetToSolved(model);
        AppFlags flags;
        TurnRecord record;
        Session session;
        CountingEffects counting(session);
        FormulaInterpreter interpreter(model, flags, record, counting);
        flags.quietMode = true;
        interpreter.runFormula(problem.setup);
        flags.quietMode = false;
        session.active = true;
        session.limit = problem.allowance;
        interpreter.runFormula(answer.hold + answer.moves + answer.finalHold);
        EXPECT_EQ(session.count, answer.length);
        EXPECT_TRUE(judgeProblem(n, model.live)) << answer.hold << answer.moves << answer.finalHold;
    }
}

}  // namespace
}  // namespace tekora::challenge
