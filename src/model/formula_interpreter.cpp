#include "model/formula_interpreter.h"

#include <algorithm>
#include <array>

#include "model/turn_tables.h"

namespace tekora {

void FormulaInterpreter::runFormula(std::string_view formulaArgument) {
    if (formulaArgument.empty() || flags_.ending.started()) return;
    // The caller's string may change while we pause (a nested move can rewrite
    // whatever it came from), so work on our own copy: on the stack when it is
    // short, as every formula of the solving methods is.
    const std::string_view trimmed = trimBlanks(formulaArgument);
    std::array<char, 128> shortCopy;
    std::string longCopy;
    std::string_view text;
    if (trimmed.size() <= shortCopy.size()) {
        std::copy(trimmed.begin(), trimmed.end(), shortCopy.begin());
        text = std::string_view(shortCopy.data(), trimmed.size());
    } else {
        longCopy.assign(trimmed);
        text = longCopy;
    }
    // Each move followed by a blank; nothing is built when nothing is shown.
    std::string historyLine;
    const bool shown = effects_.showsAnything();
    if (shown) historyLine.reserve(text.size() + (text.size() + 1) / 2);

    for (std::size_t i = 0; i < text.size();) {
        if (flags_.ending.started()) return;
        const MoveText move = moveAt(text, i);
        executeMove(move, shown ? &historyLine : nullptr);
        i += move.size();
    }
    if (flags_.ending.started()) return;

    effects_.formulaEnded();
    if (!flags_.quietMode && shown) effects_.listHistory(historyLine);
}

void FormulaInterpreter::executeMove(const MoveText& moveText, std::string* historyLine) {
    const std::string_view move = moveText.text();
    const std::string_view letter = moveText.letter;
    const std::string_view modifier = moveText.modifier;
    const bool shown = historyLine != nullptr;
    effects_.moveStarting(move);

    // Byte compares: every move of every solve comes through here.
    const bool isFaceTurn =
        !(letter.size() == 1 && (letter[0] == 'X' || letter[0] == 'Y' || letter[0] == 'Z'));
    const bool animate = flags_.animEnabled && !flags_.quietMode;
    if (modifier.size() == 1 && modifier[0] == '2') {
        for (int half = 0; half < 2 && !flags_.ending.started(); ++half) {
            if (animate) effects_.animateMove(letter, modifier);
            applyMove(isFaceTurn, letter, "+");
        }
    } else {
        if (animate) effects_.animateMove(letter, modifier);
        applyMove(isFaceTurn, letter, modifier);
    }

    const bool counted = !flags_.quietMode && isFaceTurn;
    if (counted) saturatingIncrement(record_.moveCount);
    effects_.moveDone(move, counted);
    if (shown) {
        historyLine->append(move);
        historyLine->push_back(' ');
    }
    record_.undoTrail.insert(0, move);
}

void FormulaInterpreter::applyMove(bool isFaceTurn, std::string_view letter,
                                   std::string_view modifier) {
    if (flags_.ending.started()) return;
    if (isFaceTurn) {
        turnFace(letter, modifier, cube_.snapshot, cube_.live.stickers);
    } else {
        turnCube(letter, modifier, cube_.snapshot, cube_.live.stickers);
    }
    // The display's paintStickers copies the snapshot too; doing it here keeps the
    // invariant when nothing is drawn at all.
    cube_.syncSnapshot();
    effects_.redraw();
    if (!flags_.quietMode) effects_.waitMs(flags_.animDelayMs);
}

}  // namespace tekora
