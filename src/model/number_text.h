#pragma once
// Numbers as text, the one way the program writes and reads them: in labels,
// the settings file and the saved-state file.

#include <cstdint>
#include <string>
#include <string_view>

namespace tekora {

// Decimal digits preceded by one blank when not negative, by "-" when negative:
// 5 -> " 5", -3 -> "-3".
std::string numberText(std::int64_t value);

// The number at the start of a text: leading blanks skipped, an optional sign,
// then digits. An empty or non-numeric text gives 0; a value beyond the 64-bit
// range saturates.
std::int64_t leadingNumber(std::string_view text);

// The decimal number at the start of a text, leading blanks skipped: "12",
// "-3.5", ".5", "7.". An empty or non-numeric text gives 0; a value beyond the
// 32-bit range saturates at its ends.
double leadingDecimal(std::string_view text);

// The number of a line of the settings or saved-state file: the decimal number
// at its start rounded to the nearest integer, halves to even (" 224.6" -> 225,
// " 2520.5" -> 2520). Empty or non-numeric: 0.
std::int64_t roundedLeadingNumber(std::string_view text);

// Clamp into a narrower range, for values stored as 16- or 32-bit numbers.
std::int16_t clampToInt16(std::int64_t value);
std::int32_t clampToInt32(std::int64_t value);

}  // namespace tekora
