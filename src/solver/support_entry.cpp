#include "solver/support_entry.h"

#include "model/formula_text.h"

namespace tekora {

bool supportMoveStarting(AppFlags& flags, std::string_view move) {
    if (flags.supportState != SupportState::Entering) return false;
    flags.supportEntered += move;
    return true;
}

void supportFormulaEnded(AppFlags& flags) {
    // Characters, not bytes: a full-width letter typed by the user is one.
    if (flags.supportState == SupportState::Entering &&
        characterCount(flags.supportEntered) == characterCount(flags.supportFormula)) {
        flags.supportState = SupportState::EntryComplete;
    }
    if (flags.supportState == SupportState::Idle) flags.supportEntered.clear();
}

}  // namespace tekora
