/*
 * Converts between a CubeState and the 32-line saved-state file. A save runs fillStateTexts to
 * turn the sticker colours into number texts, then savedStateContent appends the corner labels and
 * writeFileAtomically replaces the file. A load goes through readSavedState, where
 * findSavedStateProblem checks the line count and the shape of every line before anything is used.
 * After that, applySavedStateLines copies the texts and labels and repaints the stickers.
 * slotOfEntry is the single mapping from file position to sticker slot, and both directions use
 * it.
 */
#include "storage/saved_state.h"

#include <algorithm>
#include <string_view>

#include "model/number_text.h"

namespace tekora {

namespace {

constexpr std::int64_t kLargestColor = 0xFFFFFF;

int slotOfEntry(std::size_t entry) {
    // Entry 9: 9 / 4 = 2 picks F from kSavedFaceOrder, and 9 % 4 + 1 = 2 picks slot 2 of that
    // face.
    return slotIndex(kSavedFaceOrder[entry / 4], static_cast<int>(entry % 4) + 1);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), isBlank);
}

// A colour line: a number as roundedLeadingNumber reads it (blanks, a sign,
// digits with a decimal part or not) and nothing after it but blanks.
bool isNumberLine(std::string_view line) {
    // " -12.5 " and "5." pass. "." fails because it has digits neither before nor after the point,
    // and "5 x" fails the final end check.
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
    auto isDigit = [&line](std::size_t at) {
        return at < line.size() && line[at] >= '0' && line[at] <= '9';
    };
    const bool digitsFirst = isDigit(i);
    while (isDigit(i)) ++i;
    bool digitsAfterPoint = false;
    if (i < line.size() && line[i] == '.') {
        // The pre-increment steps past the point before testing the character that follows it.
        digitsAfterPoint = isDigit(++i);
        while (isDigit(i)) ++i;
    }
    while (i < line.size() && isBlank(line[i])) ++i;
    return (digitsFirst || digitsAfterPoint) && i == line.size();
}

// A corner name line: three colour letters, as identifyCorners names a corner
// of palette colours.
bool isCornerNameLine(std::string_view line) {
    // "WRB" passes; "wrb" and "WR" do not.
    return line.size() == 3 && line.find_first_not_of("WRBOGY") == std::string_view::npos;
}

}  // namespace

void fillStateTexts(const CubeState& cube, StateTexts& texts) {
    for (std::size_t entry = 0; entry < texts.size(); ++entry) {
        texts[entry] = numberText(cube.stickers[slotOfEntry(entry)]);
    }
}

std::string savedStateContent(const StateTexts& texts, const CubeState& cube) {
    std::vector<std::string> lines(texts.begin(), texts.end());
    // Labels are written as they stand; joinLinesCrLf drops any line end inside one.
    for (int p = 1; p <= kCornerCount; ++p) lines.push_back(cube.cornerLabels(p));
    return joinLinesCrLf(lines);
}

void applySavedStateLines(const std::vector<std::string>& lines, StateTexts& texts,
                          CubeState& cube) {
    // Lines past 32 are ignored. A shorter list leaves the remaining texts and labels with their
    // earlier values.
    const std::size_t count = std::min<std::size_t>(lines.size(), kSavedStateLineCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (i < texts.size()) {
            texts[i] = lines[i];
        } else {
            // Index 24 becomes corner label 1 and index 31 becomes label 8.
            cube.cornerLabels(static_cast<int>(i - texts.size()) + 1) = lines[i];
        }
    }
    // Painting needs a colour; a number outside the colour range has none.
    for (std::size_t entry = 0; entry < texts.size(); ++entry) {
        // The clamp comes before the cast: "-5" becomes 0 and "20000000" becomes 16777215.
        cube.stickers[slotOfEntry(entry)] = static_cast<ColorCode>(
            std::clamp<std::int64_t>(roundedLeadingNumber(texts[entry]), 0, kLargestColor));
    }
}

std::filesystem::path savedStatePath(const std::filesystem::path& directory) {
    return directory / kSavedStateFileName;
}

WriteResult writeSavedStateFile(const std::filesystem::path& directory, const CubeState& cube,
                                StateTexts& texts) {
    // The caller's texts are left matching what was written.
    fillStateTexts(cube, texts);
    return writeFileAtomically(savedStatePath(directory), savedStateContent(texts, cube));
}

std::optional<SavedStateProblem> findSavedStateProblem(const TextLines& read) {
    // splitLines records the 1-based number of the first overlong line, or 0 when there is none.
    if (read.firstLongLine != 0) {
        return SavedStateProblem{static_cast<int>(read.firstLongLine),
                                 "is longer than any line of a saved state"};
    }
    std::size_t count = read.lines.size();
    while (count > kSavedStateLineCount && isBlankLine(read.lines[count - 1])) --count;
    const std::string expected = std::to_string(kSavedStateLineCount);
    if (count < kSavedStateLineCount) {
        return SavedStateProblem{
            0, "has " + std::to_string(count) + " lines; a saved state has " + expected};
    }
    if (count > kSavedStateLineCount) {
        return SavedStateProblem{0, "has more than " + expected + " lines; not a saved state"};
    }
    const std::size_t colourLines = StateTexts{}.size();
    for (std::size_t i = 0; i < count; ++i) {
        const bool colour = i < colourLines;
        if (colour ? isNumberLine(read.lines[i]) : isCornerNameLine(read.lines[i])) continue;
        // Only the first bad line is reported, numbered from 1.
        return SavedStateProblem{
            static_cast<int>(i) + 1,
            colour ? "is not a colour number" : "is not a corner name of three colour letters"};
    }
    return std::nullopt;
}

SavedStateRead readSavedState(const std::filesystem::path& file) {
    SavedStateRead read;
    // Fills the TextLines base part and leaves problem empty.
    static_cast<TextLines&>(read) = readTextLines(file, kSavedStateLinesRead);
    if (read.status != ReadStatus::Ok) return read;
    read.problem = findSavedStateProblem(read);
    if (read.problem) {
        // A file that was read but holds no saved state becomes Unreadable, and its lines are
        // cleared so none of them can be applied.
        read.status = ReadStatus::Unreadable;
        read.lines.clear();
    } else {
        // This drops the blank lines past 32 that the check let pass.
        read.lines.resize(kSavedStateLineCount);
    }
    return read;
}

SavedStateRead readSavedStateFile(const std::filesystem::path& directory) {
    return readSavedState(savedStatePath(directory));
}

}  // namespace tekora
