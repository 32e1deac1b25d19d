// csTimer's backup: writing the JSON (see timer_files.h). Apart from the
// reading, since each half instantiates its own kind of JSON value and is
// among the build's longest files to compile.

#include <nlohmann/json.hpp>

#include "practice/timer_files.h"
#include "practice/timer_files_common.h"

namespace tekora::practice {

std::string exportCsTimerJson(const std::vector<SessionSolves>& sessions) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    nlohmann::ordered_json names = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        nlohmann::ordered_json solves = nlohmann::ordered_json::array();
        for (const Solve& solve : sessions[i].solves) {
            const int penalty = solve.penalty == Penalty::PlusTwo ? timer_files::kCsTimerPlusTwo
                                : solve.penalty == Penalty::Dnf   ? timer_files::kCsTimerDnf
                                                                  : 0;
            using Json = nlohmann::ordered_json;
            solves.push_back(Json::array(
                {Json::array({penalty, timer_files::clampedTimeMs(solve.timeMs)}), solve.scramble,
                 solve.comment, timer_files::clampedDateMs(solve.dateMs) / 1000}));
        }
        root["session" + number] = std::move(solves);
        names[number] = {{"name", sessions[i].session.name}};
    }
    // A text that is not UTF-8 gets U+FFFD for each bad byte instead of an
    // exception; the store holds UTF-8 only.
    constexpr auto kReplace = nlohmann::ordered_json::error_handler_t::replace;
    root["properties"] = {{"sessionData", names.dump(-1, ' ', false, kReplace)}};
    return root.dump(-1, ' ', false, kReplace);
}

}  // namespace tekora::practice
