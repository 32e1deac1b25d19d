#pragma once
// Records a busy store could not take yet. Another copy of the program
// importing a large backup holds the store's write lock for seconds; a solve
// finished meanwhile is kept here, with the case trainer's attempts, in the
// order they were made, and written in that order as soon as the store takes
// writes again. Nothing is dropped for a busy store: only a write the store
// refuses for good (a session gone, a disk that failed) leaves the queue
// unwritten, and the caller is told.

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "practice/case_record.h"
#include "practice/practice_store.h"
#include "practice/solve_record.h"

namespace tekora::practice {

// A solve for a session; session 0 is the practice session not yet known (the
// store was busy when it was to be found).
struct QueuedSolve {
    std::int64_t sessionId = 0;
    Solve solve;
};

using QueuedRecord = std::variant<QueuedSolve, CaseAttemptRecord>;

class RecordQueue {
  public:
    // Keeps a record made at `nowMs`. Returns the ticket that names it in what flush() hands back.
    std::uint64_t push(QueuedRecord record, std::int64_t nowMs);

    // Gives the solves waiting for the practice session their session.
    void assignSession(std::int64_t sessionId);

    struct Written {
        std::uint64_t ticket = 0;
        QueuedRecord record;
        AddResult result;  // Saved or NotSaved, or why it never can be
    };
    // Writes what waits, oldest first, until the store is busy again (or a
    // solve still waits for its session). Hands back each record that left
    // the queue, written or refused for good; the rest stays, in order.
    std::vector<Written> flush(PracticeStore& store);

    bool empty() const { return waiting_.empty(); }
    std::size_t size() const { return waiting_.size(); }
    // When the oldest record waiting was made (the clock given to push).
    std::optional<std::int64_t> waitingSinceMs() const;

  private:
    struct Waiting {
        std::uint64_t ticket = 0;
        std::int64_t sinceMs = 0;
        QueuedRecord record;
    };
    std::deque<Waiting> waiting_;
    std::uint64_t nextTicket_ = 1;
};

}  // namespace tekora::practice
