#pragma once
// Checks the timer-file harnesses share: what an import gives is within the
// ranges the files allow, and a failure names exactly one place.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_check.h"
#include "practice/timer_files.h"
#include "practice/timer_files_common.h"

namespace tekora::practice::fuzz {

inline void checkFailure(const ImportFailure& failure) {
    const int places = (failure.place.line > 0 ? 1 : 0) + (failure.place.jsonPath.empty() ? 0 : 1) +
                       (failure.place.byteOffset ? 1 : 0);
    FUZZ_CHECK(places == 1);
    FUZZ_CHECK(!failure.message.empty());
}

inline bool holdsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

inline void checkImported(const ImportedFile& file, TimerFileFormat format) {
    FUZZ_CHECK(file.format == format);
    FUZZ_CHECK(file.duplicatesSkipped >= 0 && file.otherPuzzleSolves >= 0 &&
               file.otherPuzzleSessions >= 0);
    std::size_t solves = 0;
    for (const SessionSolves& session : file.sessions) {
        FUZZ_CHECK(timer_files::isUtf8(session.session.name));
        FUZZ_CHECK(!session.session.name.empty() && !holdsNul(session.session.name));
        FUZZ_CHECK(session.session.id == 0);
        // A session begins with its earliest dated solve (0 without one).
        std::optional<std::int64_t> earliest;
        std::int64_t previous = 0;
        for (const Solve& solve : session.solves) {
            FUZZ_CHECK(solve.timeMs >= 0 && solve.timeMs <= kMaxImportTimeMs);
            FUZZ_CHECK(solve.dateMs >= 0 && solve.dateMs <= kMaxImportDateMs);
            FUZZ_CHECK(timer_files::isUtf8(solve.scramble) && timer_files::isUtf8(solve.comment));
            FUZZ_CHECK(!holdsNul(solve.scramble) && !holdsNul(solve.comment));
            FUZZ_CHECK(solve.id == 0 && !solve.faceTurns && solve.moves.empty() &&
                       !solve.optimalLength && !solve.inspectionMs);
            if (format == TimerFileFormat::CsTimerJson) FUZZ_CHECK(solve.dateMs % 1000 == 0);
            // Twisty Timer's solves take their places by date.
            if (format == TimerFileFormat::TwistyTimerCsv) FUZZ_CHECK(solve.dateMs >= previous);
            previous = solve.dateMs;
            if (solve.dateMs != kNoDateMs && (!earliest || solve.dateMs < *earliest)) {
                earliest = solve.dateMs;
            }
        }
        FUZZ_CHECK(session.session.createdMs == earliest.value_or(0));
        solves += session.solves.size();
    }
    FUZZ_CHECK(static_cast<std::size_t>(file.solveCount) == solves);
}

// Imports `text` with `read`; fails the run on a refusal.
inline ImportedFile mustImport(TimerFileResult (*read)(std::string_view), const std::string& text) {
    TimerFileResult result = read(text);
    if (const auto* failure = std::get_if<ImportFailure>(&result)) {
        std::fprintf(stderr, "an export was refused: %s\n", failure->message.c_str());
        FUZZ_CHECK(false);
    }
    return std::get<ImportedFile>(std::move(result));
}

// `sessions` as csTimer's backup carries them: dates in whole seconds (a
// date within the first second of 1970 becomes 0, no date, as csTimer shows
// it), solves that became equal then kept once, and each session beginning
// with its earliest dated solve.
inline std::vector<SessionSolves> inWholeSeconds(std::vector<SessionSolves> sessions) {
    for (SessionSolves& session : sessions) {
        std::vector<Solve> kept;
        for (Solve& solve : session.solves) {
            solve.dateMs = solve.dateMs / 1000 * 1000;
            bool seen = false;
            for (const Solve& earlier : kept) seen = seen || earlier == solve;
            if (!seen) kept.push_back(solve);
        }
        session.solves = std::move(kept);
        session.session.createdMs = kNoDateMs;
        for (const Solve& solve : session.solves) {
            if (solve.dateMs == kNoDateMs) continue;
            if (session.session.createdMs == kNoDateMs ||
                solve.dateMs < session.session.createdMs) {
                session.session.createdMs = solve.dateMs;
            }
        }
    }
    return sessions;
}

// `sessions` as Twisty Timer's backup carries them: times in whole
// hundredths (counted down), solves in the order of their dates, and solves
// that became equal then kept once.
inline std::vector<SessionSolves> asTwistyTimerKeeps(std::vector<SessionSolves> sessions) {
    for (SessionSolves& session : sessions) {
        std::vector<Solve> kept;
        for (Solve& solve : session.solves) {
            solve.timeMs = solve.timeMs / 10 * 10;
            bool seen = false;
            for (const Solve& earlier : kept) seen = seen || earlier == solve;
            if (!seen) kept.push_back(solve);
        }
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Solve& a, const Solve& b) { return a.dateMs < b.dateMs; });
        session.solves = std::move(kept);
    }
    return sessions;
}

// Every session written in csTimer's session CSV: a header and a row a solve
// at least (a comment may span lines).
inline void checkSessionCsv(const std::vector<SessionSolves>& sessions) {
    for (const SessionSolves& session : sessions) {
        const std::string csv = exportCsTimerSessionCsv(session);
        FUZZ_CHECK(csv.starts_with("No.;Time;Comment;Scramble;Date;P.1\n"));
        std::size_t lines = 0;
        for (const char c : csv) lines += c == '\n' ? 1 : 0;
        FUZZ_CHECK(lines >= session.solves.size() + 1);
    }
}

}  // namespace tekora::practice::fuzz
