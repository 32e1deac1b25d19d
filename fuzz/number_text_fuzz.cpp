// Number texts: whatever the text, the number at its start is what it reads,
// and the text of any number reads back as that number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "model/number_text.h"

using namespace tekora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::int64_t number = leadingNumber(text);
    const std::string written = numberText(number);
    FUZZ_CHECK(leadingNumber(written) == number);
    FUZZ_CHECK(written[0] == (number < 0 ? '-' : ' '));
    FUZZ_CHECK(roundedLeadingNumber(written) == number ||
               std::abs(static_cast<double>(number)) > 2147483647.0);

    const double decimal = leadingDecimal(text);
    FUZZ_CHECK(!std::isnan(decimal) && decimal >= -2147483648.0 && decimal <= 2147483647.0);
    const std::int64_t rounded = roundedLeadingNumber(text);
    FUZZ_CHECK(std::abs(static_cast<double>(rounded) - decimal) <= 0.5);

    // Text with no digit at its start reads as 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') FUZZ_CHECK(number == 0);

    // The first eight bytes as a number: its text reads back.
    if (size >= 8) {
        std::int64_t value = 0;
        std::memcpy(&value, data, sizeof value);
        FUZZ_CHECK(leadingNumber(numberText(value)) == value);
        FUZZ_CHECK(clampToInt16(value) >= -32768 && clampToInt16(value) <= 32767);
    }
    return 0;
}
