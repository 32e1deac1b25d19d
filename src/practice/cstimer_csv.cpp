// csTimer's session CSV, written only (see timer_files.h).

#include "practice/timer_files.h"
#include "practice/timer_files_common.h"

namespace tekora::practice {

namespace {

// Quotes a field only when it must be: csTimer's own rows carry none.
void appendField(std::string& out, std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string shownTime(const Solve& solve) {
    const std::int64_t timeMs = timer_files::clampedTimeMs(solve.timeMs);
    switch (solve.penalty) {
        case Penalty::None:
            return csTimerTimeText(timeMs);
        case Penalty::PlusTwo:
            return csTimerTimeText(timeMs + kPlusTwoMs) + "+";
        case Penalty::Dnf:
            return "DNF(" + csTimerTimeText(timeMs) + ")";
    }
    return {};
}

}  // namespace

std::string exportCsTimerSessionCsv(const SessionSolves& session) {
    std::string out = "No.;Time;Comment;Scramble;Date;P.1\n";
    int number = 0;
    for (const Solve& solve : session.solves) {
        out += std::to_string(++number);
        out += ';';
        out += shownTime(solve);
        out += ';';
        appendField(out, solve.comment);
        out += ';';
        appendField(out, solve.scramble);
        out += ';';
        out += utcDateText(solve.dateMs);
        out += ';';
        out += csTimerTimeText(solve.timeMs);
        out += '\n';
    }
    return out;
}

}  // namespace tekora::practice
