#pragma once
// The saved-state file "C22Jotai.tmp": 32 lines ending in CR LF.
//   lines  1-24  sticker colours as number texts (" 16777215"), face by face in
//                the order U, R, F, L, B, D, slots 1..4 within each face
//   lines 25-32  cornerLabels 1..8 as they stand
//
// The colours travel through `stateTexts`, 24 strings in the same order that
// outlive one save or load.
//
// A file is a saved state when it has exactly these 32 lines (blank lines
// after them are what an editor leaves, and are let pass): each of lines 1-24
// a number (blanks, a sign, digits with or without a decimal part, blanks),
// each of lines 25-32 three of the letters W R B O G Y. Anything else (random
// bytes, another program's file, a file cut short) is not loaded: its lines
// would paint a cube of no colours and be saved back as they came.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/cube_state.h"
#include "storage/text_file.h"

namespace tekora {

inline constexpr const char* kSavedStateFileName = "C22Jotai.tmp";
inline constexpr int kSavedStateLineCount = 32;

// Face order of the file.
inline constexpr std::array<Face, 6> kSavedFaceOrder{Face::U, Face::R, Face::F,
                                                     Face::L, Face::B, Face::D};

// File order: entry (position of the face in kSavedFaceOrder) * 4 + slot - 1.
using StateTexts = std::array<std::string, 24>;

// Step "colours to texts" of a save: every entry becomes the number text of
// its sticker's colour.
void fillStateTexts(const CubeState& cube, StateTexts& texts);

// The 32 lines of the file: the 24 texts, then the corner labels of `cube`.
std::string savedStateContent(const StateTexts& texts, const CubeState& cube);

// Takes up to 32 lines read from the file into `texts` and the corner labels
// (what is missing keeps its value), then sets all 24 stickers from `texts`.
// A colour is its text read like a number of the settings file (decimals
// rounded, roundedLeadingNumber), kept within 0..0xFFFFFF.
void applySavedStateLines(const std::vector<std::string>& lines, StateTexts& texts,
                          CubeState& cube);

// Why lines read from a file are not a saved state.
struct SavedStateProblem {
    int line = 0;      // the line at fault, 1-based; 0 for the file as a whole
    std::string what;  // "is not a colour number", "has 24 lines; a saved state has 32"
};

// The lines a reader asks for: a few more than a saved state has, to see
// that nothing follows its 32.
inline constexpr std::size_t kSavedStateLinesRead = kSavedStateLineCount + 8;

// Nothing when `read` (a file read with kSavedStateLinesRead lines) holds a
// saved state; otherwise the first fault. `read` must have been read (Ok).
std::optional<SavedStateProblem> findSavedStateProblem(const TextLines& read);

// A saved-state file as read: Ok only when it is one; `lines` are then its 32
// lines. A file that was read but is no saved state is Unreadable with its
// `problem`.
struct SavedStateRead : TextLines {
    std::optional<SavedStateProblem> problem;
};

// "C22Jotai.tmp" in `directory`.
std::filesystem::path savedStatePath(const std::filesystem::path& directory);

// Fills `texts` from the cube and replaces the file whole. When the file could
// not be written the previous file is left as it was.
WriteResult writeSavedStateFile(const std::filesystem::path& directory, const CubeState& cube,
                                StateTexts& texts);

// Reads a saved-state file of any name (the command line's FILE).
SavedStateRead readSavedState(const std::filesystem::path& file);
// Reads "C22Jotai.tmp" of `directory`. When the status is not Ok nothing should
// be applied.
SavedStateRead readSavedStateFile(const std::filesystem::path& directory);

}  // namespace tekora
