#include "model/formula_interpreter.h"

#include <algorithm>
#include <array>

#include "model/number_text.h"
#include "model/turn_tables.h"

namespace tekora {

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::size_t characterLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondMin = 0xA0;  // no overlong forms
        if (lead == 0xED) secondMax = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondMin = 0x90;
        if (lead == 0xF4) secondMax = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 1;
    }
    if (pos + length > text.size()) return 1;
    if (byte(1) < secondMin || byte(1) > secondMax) return 1;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 1;
    }
    return length;
}

std::size_t characterCount(std::string_view text) {
    // Runs after every move of the support mode: ASCII bytes are counted
    // without the full decoding.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        i += static_cast<unsigned char>(text[i]) < 0x80 ? 1 : characterLength(text, i);
    }
    return count;
}

int faceTurnCount(std::string_view formula) {
    const std::string_view text = trimBlanks(formula);
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t letterLength = characterLength(text, i);
        const std::size_t modifierLength = characterLength(text, i + letterLength);
        const std::string_view letter = text.substr(i, letterLength);
        const std::string_view modifier = text.substr(i + letterLength, modifierLength);
        if (letter.size() == 1 &&
            std::string_view("UDFBLR").find(letter[0]) != std::string_view::npos &&
            modifier.size() == 1 &&
            std::string_view("+-2").find(modifier[0]) != std::string_view::npos) {
            ++count;
        }
        i += letterLength + modifierLength;
    }
    return count;
}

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
        const std::size_t letterLength = characterLength(text, i);
        const std::size_t modifierLength = characterLength(text, i + letterLength);
        executeMove(text.substr(i, letterLength + modifierLength), letterLength,
                    shown ? &historyLine : nullptr);
        i += letterLength + modifierLength;
    }
    if (flags_.ending.started()) return;

    if (flags_.supportState == -1 &&
        characterCount(flags_.supportEntered) == characterCount(flags_.supportFormula)) {
        flags_.supportState = 1;
    }
    if (flags_.supportState == 0) flags_.supportEntered.clear();
    if (flags_.challengeActive == -1 && flags_.challengeCount >= flags_.challengeLimit) {
        flags_.challengeSignal = -1;
    }
    if (flags_.quietMode == 0 && shown) effects_.listHistory(historyLine);
}

// `move` is the letter (its first `letterLength` bytes) and the modifier, as
// they stand in the formula.
void FormulaInterpreter::executeMove(std::string_view move, std::size_t letterLength,
                                     std::string* historyLine) {
    const std::string_view letter = move.substr(0, letterLength);
    const std::string_view modifier = move.substr(letterLength);
    const bool shown = historyLine != nullptr;
    if (flags_.supportState == -1) {
        flags_.supportEntered += move;
        effects_.showSupportEntered(flags_.supportEntered);
    }

    // Byte compares: every move of every solve comes through here.
    const bool isFaceTurn =
        !(letter.size() == 1 && (letter[0] == 'X' || letter[0] == 'Y' || letter[0] == 'Z'));
    const bool animate = flags_.animEnabled != 0 && flags_.quietMode == 0;
    if (modifier.size() == 1 && modifier[0] == '2') {
        for (int half = 0; half < 2 && !flags_.ending.started(); ++half) {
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
            effects_.appendChallengeEntry(std::string(move));
        }
    }
    if ((main_.stepConfirm == -1 || main_.timingOn == -1) && shown) {
        effects_.showMoveCount(numberText(main_.moveCount));
    }
    if (shown) {
        historyLine->append(move);
        historyLine->push_back(' ');
    }
    main_.undoTrail.insert(0, move);
}

void FormulaInterpreter::ApplyMove(bool isFaceTurn, std::string_view letter,
                                   std::string_view modifier) {
    if (flags_.ending.started()) return;
    if (isFaceTurn) {
        TurnFace(letter, modifier, cube_.snapshot, cube_.live.stickers);
    } else {
        TurnCube(letter, modifier, cube_.snapshot, cube_.live.stickers);
    }
    // The display's paintStickers copies the snapshot too; doing it here keeps the
    // invariant when nothing is drawn at all.
    cube_.syncSnapshot();
    effects_.redraw();
    if (flags_.quietMode == 0) effects_.waitMs(flags_.animDelayMs);
}

}  // namespace tekora
