#pragma once
// The support mode's entry of the formula it asks for, kept up to date from
// the interpreter's reports by whoever turns the cube in support mode: the
// support window, or the headless guided solve's effects below.

#include <string>
#include <string_view>

#include "model/interpreter_effects.h"

namespace tekora {

// Where the entry of the formula asked for stands.
enum class SupportState {
    Idle,           // no formula is asked for; the user quit
    Entering,       // the user is turning the formula
    EntryComplete,  // as many moves entered as asked, or "次の式": judge the entry
    HandedOver,     // "任せる": the program turns the formula
};

struct SupportEntry {
    SupportState state = SupportState::Idle;
    std::string formula;  // the formula asked for
    std::string entered;  // the moves turned since it was asked for

    // A move is about to be turned: while the user is entering, it joins the
    // entry. True when it did.
    bool moveStarting(std::string_view move);
    // A formula has run to its end: an entry of as many characters as the
    // formula asked for is complete, to be judged; once the user has quit,
    // the entry is dropped.
    void formulaEnded();
};

// Effects that keep the support entry and show nothing: the headless guided
// solve's.
class SupportEntryEffects final : public InterpreterEffects {
  public:
    explicit SupportEntryEffects(SupportEntry& entry) : entry_(entry) {}

    bool showsAnything() const override { return false; }
    void moveStarting(std::string_view move) override { entry_.moveStarting(move); }
    void formulaEnded() override { entry_.formulaEnded(); }

  private:
    SupportEntry& entry_;
};

}  // namespace tekora
