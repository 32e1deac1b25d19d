// Twisty Timer's backup reader: any bytes are imported or refused at one
// line, never a crash; what is imported is written and read back the same
// (its times to the hundredth, as Twisty Timer keeps them), and csTimer's
// backup of it reads back the same to the second.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "timer_files_fuzz_check.h"

using namespace tekora::practice;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TimerFileResult detected = importTimerFile(text);
    if (const auto* failure = std::get_if<ImportFailure>(&detected)) fuzz::checkFailure(*failure);

    const TimerFileResult result = importTwistyTimerCsv(text);
    if (const auto* failure = std::get_if<ImportFailure>(&result)) {
        fuzz::checkFailure(*failure);
        FUZZ_CHECK(failure->place.line > 0);
        return 0;
    }
    const ImportedFile& file = std::get<ImportedFile>(result);
    fuzz::checkImported(file, TimerFileFormat::TwistyTimerCsv);
    for (const SessionSolves& session : file.sessions) FUZZ_CHECK(!session.solves.empty());

    const ImportedFile again =
        fuzz::mustImport(importTwistyTimerCsv, exportTwistyTimerCsv(file.sessions));
    FUZZ_CHECK(again.sessions == fuzz::asTwistyTimerKeeps(file.sessions));
    FUZZ_CHECK(again.otherPuzzleSolves == 0);

    const ImportedFile json = fuzz::mustImport(importCsTimerJson, exportCsTimerJson(file.sessions));
    FUZZ_CHECK(json.sessions == fuzz::inWholeSeconds(file.sessions));
    fuzz::checkSessionCsv(file.sessions);
    return 0;
}
