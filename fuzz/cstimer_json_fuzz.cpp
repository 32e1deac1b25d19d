// csTimer's backup reader: any bytes are imported or refused at one place,
// never a crash; what is imported is written and read back the same, and
// Twisty Timer's backup of it reads back the same sessions too, as far as it
// keeps them (whole hundredths, in the order of their dates).

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "timer_files_fuzz_check.h"

using namespace tekora::practice;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TimerFileResult detected = importTimerFile(text);
    if (const auto* failure = std::get_if<ImportFailure>(&detected)) fuzz::checkFailure(*failure);

    const TimerFileResult result = importCsTimerJson(text);
    if (const auto* failure = std::get_if<ImportFailure>(&result)) {
        fuzz::checkFailure(*failure);
        return 0;
    }
    const ImportedFile& file = std::get<ImportedFile>(result);
    fuzz::checkImported(file, TimerFileFormat::CsTimerJson);

    const ImportedFile again =
        fuzz::mustImport(importCsTimerJson, exportCsTimerJson(file.sessions));
    FUZZ_CHECK(again.sessions == file.sessions);
    FUZZ_CHECK(again.duplicatesSkipped == 0);

    // Twisty Timer's backup keeps sessions by name and drops empty ones.
    std::set<std::string> names;
    std::vector<SessionSolves> named;
    bool distinct = true;
    for (const SessionSolves& session : file.sessions) {
        distinct = distinct && names.insert(session.session.name).second;
        if (!session.solves.empty()) named.push_back(session);
    }
    if (distinct) {
        const ImportedFile csv =
            fuzz::mustImport(importTwistyTimerCsv, exportTwistyTimerCsv(file.sessions));
        FUZZ_CHECK(csv.sessions == fuzz::asTwistyTimerKeeps(named));
    }
    fuzz::checkSessionCsv(file.sessions);
    return 0;
}
