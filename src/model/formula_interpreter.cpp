#include "model/formula_interpreter.h"

#include "model/number_text.h"
#include "model/turn_tables.h"

namespace tekora {

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void FormulaInterpreter::Shikiset(std::string_view formulaArgument) {
    if (formulaArgument.empty() || flags_.ending) return;
    // The caller's string may change while we pause (a nested move can rewrite
    // whatever it came from), so work on our own copy.
    const std::string formula(trimBlanks(formulaArgument));
    std::string historyLine;

    for (std::size_t i = 0; i < formula.size(); i += 2) {
        if (flags_.ending) return;
        const std::string_view letter = std::string_view(formula).substr(i, 1);
        const std::string_view modifier = std::string_view(formula).substr(i + 1, 1);
        executeMove(letter, modifier, historyLine);
    }
    if (flags_.ending) return;

    if (flags_.supportState == -1 && flags_.supportEntered.size() == flags_.supportFormula.size()) {
        flags_.supportState = 1;
    }
    if (flags_.supportState == 0) flags_.supportEntered.clear();
    if (flags_.challengeActive == -1 && flags_.challengeCount >= flags_.challengeLimit) {
        flags_.challengeSignal = -1;
    }
    if (flags_.quietMode == 0) effects_.listHistory(historyLine);
}

void FormulaInterpreter::executeMove(std::string_view letter, std::string_view modifier,
                                     std::string& historyLine) {
    const std::string move = std::string(letter) + std::string(modifier);
    if (flags_.supportState == -1) {
        flags_.supportEntered += move;
        effects_.showSupportEntered(flags_.supportEntered);
    }

    const bool isFaceTurn = !(letter == "X" || letter == "Y" || letter == "Z");
    const bool animate = flags_.animEnabled != 0 && flags_.quietMode == 0;
    if (modifier == "2") {
        for (int half = 0; half < 2 && !flags_.ending; ++half) {
            if (animate) effects_.animateMove(letter, modifier);
            ApplyMove(isFaceTurn, letter, "+");
        }
    } else {
        if (animate) effects_.animateMove(letter, modifier);
        ApplyMove(isFaceTurn, letter, modifier);
    }

    if (flags_.quietMode == 0 && isFaceTurn) {
        saturatingIncrement(main_.moveCount);
        if (flags_.challengeActive == -1) {
            saturatingIncrement(flags_.challengeCount);
            effects_.appendChallengeEntry(move);
        }
    }
    if (main_.stepConfirm == -1 || main_.timingOn == -1) {
        effects_.showMoveCount(numberText(main_.moveCount));
    }
    historyLine += move + " ";
    main_.undoTrail.insert(0, move);
}

void FormulaInterpreter::ApplyMove(bool isFaceTurn, std::string_view letter,
                                   std::string_view modifier) {
    if (flags_.ending) return;
    if (isFaceTurn) {
        TurnFace(letter, modifier, cube_.snapshot, cube_.live.stickers);
    } else {
        TurnCube(letter, modifier, cube_.snapshot, cube_.live.stickers);
    }
    // The display's CubePaint copies the snapshot too; doing it here keeps the
    // invariant when nothing is drawn at all.
    cube_.syncSnapshot();
    effects_.redraw();
    if (flags_.quietMode == 0) effects_.waitMs(flags_.animDelayMs);
}

}  // namespace tekora
