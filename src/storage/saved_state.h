#pragma once
// The saved-state file "C22Jotai.tmp": 32 lines ending in CR LF.
//   lines  1-24  sticker colours as number texts (" 16777215"), face by face in
//                the order U, R, F, L, B, D, slots 1..4 within each face
//   lines 25-32  cornerLabels 1..8 as they stand
//
// The colours travel through `stateTexts`, 24 strings in the same order that
// outlive one save or load: a sticker whose line is missing from a short file
// takes the text its entry still holds (colour 0 when it holds none).

#include <array>
#include <filesystem>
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

// "C22Jotai.tmp" in `directory`.
std::filesystem::path savedStatePath(const std::filesystem::path& directory);

// Fills `texts` from the cube and replaces the file whole. False when the file
// could not be written; the previous file is then left as it was.
bool writeSavedStateFile(const std::filesystem::path& directory, const CubeState& cube,
                         StateTexts& texts);

// Reads the file's lines (at most 32). When the status is not Ok nothing should
// be applied.
TextLines readSavedStateFile(const std::filesystem::path& directory);

}  // namespace tekora
