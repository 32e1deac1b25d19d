#pragma once
// The support mode's entry of the formula it asks for (AppFlags'
// supportState, supportFormula and supportEntered), kept up to date from the
// interpreter's reports by whoever turns the cube in support mode: the
// support window, or the headless guided solve's effects below.

#include <string_view>

#include "model/app_flags.h"
#include "model/interpreter_effects.h"

namespace tekora {

// A move is about to be turned: while the user is entering, it joins the
// entry. True when it did.
bool supportMoveStarting(AppFlags& flags, std::string_view move);

// A formula has run to its end: an entry of as many characters as the
// formula asked for is complete, to be judged; once the user has quit, the
// entry is dropped.
void supportFormulaEnded(AppFlags& flags);

// Effects that keep the support entry and show nothing: the headless guided
// solve's.
class SupportEntryEffects final : public InterpreterEffects {
  public:
    explicit SupportEntryEffects(AppFlags& flags) : flags_(flags) {}

    bool showsAnything() const override { return false; }
    void moveStarting(std::string_view move) override { supportMoveStarting(flags_, move); }
    void formulaEnded() override { supportFormulaEnded(flags_); }

  private:
    AppFlags& flags_;
};

}  // namespace tekora
