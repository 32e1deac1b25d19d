#include "solver/support_entry.h"

#include "model/formula_text.h"

namespace tekora {

bool SupportEntry::moveStarting(std::string_view move) {
    if (state != SupportState::Entering) return false;
    entered += move;
    return true;
}

void SupportEntry::formulaEnded() {
    // Characters, not bytes: a full-width letter typed by the user is one.
    if (state == SupportState::Entering && characterCount(entered) == characterCount(formula)) {
        state = SupportState::EntryComplete;
    }
    if (state == SupportState::Idle) entered.clear();
}

}  // namespace tekora
