// The settings file's reader: any bytes give 14 lines that are written back as
// exactly 14 CR LF lines and read back the same; every number written from a
// line reads back as that number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "storage/settings_file.h"
#include "storage/text_file.h"

using namespace tekora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Settings read = Settings::parse(text);

    const std::string written = read.serialize();
    FUZZ_CHECK(written.size() >= 28 && written.ends_with("\r\n"));
    std::size_t crlf = 0;
    for (std::size_t i = 0; i + 1 < written.size(); ++i) {
        if (written[i] == '\r') {
            FUZZ_CHECK(written[i + 1] == '\n');
            ++crlf;
        }
        if (written[i + 1] == '\n') FUZZ_CHECK(written[i] == '\r');
    }
    FUZZ_CHECK(crlf == kSettingsLineCount);
    FUZZ_CHECK(Settings::parse(written) == read);

    for (int n = 1; n <= kSettingsLineCount; ++n) {
        FUZZ_CHECK(read.line(n).size() <= kMaxLineLength);
        // A number as the program writes it reads back unchanged.
        Settings again;
        again.setNumber(n, read.int16At(n));
        FUZZ_CHECK(again.int16At(n) == read.int16At(n));
        FUZZ_CHECK(Settings::parse(again.serialize()).int16At(n) == read.int16At(n));
        // So does a position, to the twip.
        const double position = read.positionAt(n);
        FUZZ_CHECK(position >= -2147483648.0 && position <= 2147483647.0);
        again.setPosition(n, position);
        const double back = Settings::parse(again.serialize()).positionAt(n);
        FUZZ_CHECK(back - position < 1e-6 && position - back < 1e-6);
        FUZZ_CHECK(again.position16At(n) == read.position16At(n));
    }
    return 0;
}
