#pragma once
// What the practice store keeps for the case trainer: each attempt at a case,
// and the formula the user chose for a case in place of the offered ones.
//
// A case is named by the trainer's id ("cll-0012-1302"); the store keeps it as
// text and knows nothing of case sets. Times are whole milliseconds, dates
// milliseconds since the Unix epoch (UTC), as for solves.

#include <cstdint>
#include <string>

namespace tekora::practice {

struct CaseAttemptRecord {
    std::int64_t id = 0;             // the store's row id; 0 until recorded
    std::string caseId;              // "cll-0012-1302"
    std::int64_t timeMs = 0;         // first turn to the goal
    std::int64_t recognitionMs = 0;  // the case shown to the first turn
    bool hintShown = false;
    std::string scramble;  // the set-up, program notation "R+U-F2"
    std::string moves;     // what was turned
    std::int64_t dateMs = 0;

    friend bool operator==(const CaseAttemptRecord&, const CaseAttemptRecord&) = default;
};

// The user's own formula for a case, in the program's notation; the trainer
// checked that it solves the case before it was saved.
struct CaseFormula {
    std::string caseId;
    std::string formula;
    std::int64_t savedMs = 0;

    friend bool operator==(const CaseFormula&, const CaseFormula&) = default;
};

}  // namespace tekora::practice
