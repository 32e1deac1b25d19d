#pragma once
// What the user turned in one action, told to a timed flow as one: a formula
// handed to the interpreter (a button, a key, a typed formula) and whatever
// was turned inside its pauses, from the moment the outermost one started.

#include <cstdint>
#include <optional>
#include <string>

#include "model/formula_interpreter.h"

namespace tekora {

struct TurnedAction {
    std::int64_t startedMs = 0;
    int faceTurns = 0;
    std::string moves;  // in the program's notation
};

class TurnTally {
  public:
    // A formula is about to run (possibly inside another's pause).
    void starting(const std::string& formula, std::int64_t nowMs) {
        if (!startedMs_) startedMs_ = nowMs;
        faceTurns_ += faceTurnCount(formula);
        moves_ += trimBlanks(formula);
    }
    // A formula ended; the action, when it was the outermost one.
    std::optional<TurnedAction> done(bool outermost) {
        if (!outermost || !startedMs_) return std::nullopt;
        TurnedAction action{*startedMs_, faceTurns_, std::move(moves_)};
        clear();
        return action;
    }
    void clear() {
        startedMs_.reset();
        faceTurns_ = 0;
        moves_.clear();
    }

  private:
    std::optional<std::int64_t> startedMs_;
    int faceTurns_ = 0;
    std::string moves_;
};

}  // namespace tekora
