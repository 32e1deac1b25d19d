#pragma once
// One timed solve and the session it belongs to, as the practice store keeps
// them and the statistics and the other timers' files see them.
//
// Times are whole milliseconds as the stopwatch measured them; a +2 is kept
// as a penalty beside the time, never added into it, so that toggling it is
// lossless. Dates are milliseconds since the Unix epoch (UTC); 0 is no date
// (a solve another timer took over without one), as csTimer counts it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tekora::practice {

enum class Penalty { None, PlusTwo, Dnf };

inline constexpr std::int64_t kPlusTwoMs = 2000;

// How a solve was timed: the program's cube, one of the timers of the
// learner's own cube, or another timer's file it came from.
enum class SolveSource { ScreenCube, SpaceBar, Typed, Stackmat, File };

// The source's name in the store and the preference files.
constexpr std::string_view sourceKey(SolveSource source) {
    switch (source) {
        case SolveSource::ScreenCube:
            return "cube";
        case SolveSource::SpaceBar:
            return "space";
        case SolveSource::Typed:
            return "typed";
        case SolveSource::Stackmat:
            return "stackmat";
        case SolveSource::File:
            return "file";
    }
    return "cube";
}

constexpr std::optional<SolveSource> sourceFromKey(std::string_view key) {
    for (const SolveSource source :
         {SolveSource::ScreenCube, SolveSource::SpaceBar, SolveSource::Typed, SolveSource::Stackmat,
          SolveSource::File}) {
        if (sourceKey(source) == key) return source;
    }
    return std::nullopt;
}
// The date of a solve that has none: shown and written as such.
inline constexpr std::int64_t kNoDateMs = 0;

struct Solve {
    std::int64_t id = 0;  // the store's row id; 0 until recorded
    std::int64_t timeMs = 0;
    Penalty penalty = Penalty::None;
    std::optional<int> faceTurns;      // unknown for an imported solve
    std::string moves;                 // what was turned, in the program's notation
    std::string scramble;              // as the timer showed it ("R U' F2")
    std::optional<int> optimalLength;  // face turns of the scramble's state
    std::optional<std::int64_t> inspectionMs;
    std::int64_t dateMs = 0;
    std::string comment;
    SolveSource source = SolveSource::ScreenCube;

    friend bool operator==(const Solve&, const Solve&) = default;
};

// The time a result counts: the time plus 2 s for a +2; nothing for a DNF.
inline std::optional<std::int64_t> countedMs(const Solve& solve) {
    switch (solve.penalty) {
        case Penalty::None:
            return solve.timeMs;
        case Penalty::PlusTwo:
            return solve.timeMs + kPlusTwoMs;
        case Penalty::Dnf:
            return std::nullopt;
    }
    return std::nullopt;
}

struct Session {
    std::int64_t id = 0;  // the store's row id; 0 until recorded
    std::string name;
    std::int64_t createdMs = 0;

    friend bool operator==(const Session&, const Session&) = default;
};

// How finely another timer's file tells a solve apart: a solve of the file
// is the same as one in the store when the time and the date agree to that
// many milliseconds (both counted down to a multiple of it) and the scramble
// is the same. csTimer's backup keeps dates in whole seconds; Twisty Timer
// keeps times in whole hundredths.
struct DuplicatePrecision {
    std::int64_t timeMs = 1;
    std::int64_t dateMs = 1;
};

// A session with its solves in the order they were done, as a file of another
// timer holds them.
struct SessionSolves {
    Session session;
    std::vector<Solve> solves;

    friend bool operator==(const SessionSolves&, const SessionSolves&) = default;
};

}  // namespace tekora::practice
