#pragma once
// The player's turns on a posed problem, counted against its allowance
// (AppFlags' challengeActive, challengeCount, challengeLimit and
// challengeSignal), kept up to date from the interpreter's reports by the
// challenge mode.

#include "model/app_flags.h"
#include "model/interpreter_effects.h"

namespace tekora::challenge {

// A counted move (a face turn outside quiet mode): one more of the player's
// turns while a challenge is active. True when it counted.
bool moveCounted(AppFlags& flags);

// A formula has run to its end: once the allowance is used up, the run is
// asked to judge.
void formulaEnded(AppFlags& flags);

// Effects that count the player's turns and show nothing.
class CountingEffects final : public InterpreterEffects {
  public:
    explicit CountingEffects(AppFlags& flags) : flags_(flags) {}

    bool showsAnything() const override { return false; }
    void moveDone(std::string_view move, bool counted) override {
        (void)move;
        if (counted) moveCounted(flags_);
    }
    void formulaEnded() override { challenge::formulaEnded(flags_); }

  private:
    AppFlags& flags_;
};

}  // namespace tekora::challenge
