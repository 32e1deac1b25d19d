// csTimer's backup: writing the JSON (see timer_files.h), a solve at a time.
// Apart from the reading, since each half instantiates its own kind of JSON
// value and is among the build's longest files to compile.

#include <nlohmann/json.hpp>

#include "practice/timer_files.h"
#include "practice/timer_files_common.h"

namespace tekora::practice {

namespace {

using Json = nlohmann::ordered_json;

// The scramble type csTimer gives the sessions of a random-state 2x2x2
// scrambler: csTimer opens a session without one as a 3x3x3 session.
constexpr const char* kScrambleType = "222so";

// A text as a JSON string. A text that is not UTF-8 gets U+FFFD for each bad
// byte instead of an exception, and a NUL character is left out (an import
// refuses both; a store of an older version may hold them), so that the file
// reads back.
std::string jsonText(std::string text) {
    std::erase(text, '\0');
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

class CsTimerJsonWriter final : public TimerFileWriter {
  public:
    explicit CsTimerJsonWriter(TextSink sink) : sink_(std::move(sink)) {}

    bool beginSession(const Session& session) override {
        piece_ = names_.empty() ? "{" : "],";
        names_.push_back(session.name);
        piece_ += "\"session" + std::to_string(names_.size()) + "\":[";
        firstSolve_ = true;
        return sink_(piece_);
    }

    bool addSolve(const Solve& solve) override {
        const int penalty = solve.penalty == Penalty::PlusTwo ? timer_files::kCsTimerPlusTwo
                            : solve.penalty == Penalty::Dnf   ? timer_files::kCsTimerDnf
                                                              : 0;
        piece_ = firstSolve_ ? "[[" : ",[[";
        firstSolve_ = false;
        piece_ += std::to_string(penalty);
        piece_ += ',';
        piece_ += std::to_string(timer_files::clampedTimeMs(solve.timeMs));
        piece_ += "],";
        piece_ += jsonText(solve.scramble);
        piece_ += ',';
        piece_ += jsonText(solve.comment);
        piece_ += ',';
        piece_ += solve.dateMs == kNoDateMs
                      ? std::string("null")
                      : std::to_string(timer_files::clampedDateMs(solve.dateMs) / 1000);
        piece_ += ']';
        return sink_(piece_);
    }

    // The sessions' names and puzzle (sessionData, a JSON text, as csTimer
    // keeps it) and their number (sessionN: without it csTimer reads the
    // first fifteen only).
    bool finish() override {
        Json sessionData = Json::object();
        for (std::size_t i = 0; i < names_.size(); ++i) {
            std::string name = names_[i];
            std::erase(name, '\0');
            sessionData[std::to_string(i + 1)] = {{"name", name},
                                                  {"opt", {{"scrType", kScrambleType}}}};
        }
        piece_ = names_.empty() ? "{" : "],";
        piece_ += "\"properties\":{\"sessionData\":";
        piece_ += jsonText(sessionData.dump(-1, ' ', false, Json::error_handler_t::replace));
        piece_ += ",\"sessionN\":" + std::to_string(std::max<std::size_t>(names_.size(), 1));
        piece_ += "}}";
        return sink_(piece_);
    }

  private:
    TextSink sink_;
    std::vector<std::string> names_;
    bool firstSolve_ = true;
    std::string piece_;
};

}  // namespace

namespace timer_files {
std::unique_ptr<TimerFileWriter> makeCsTimerJsonWriter(TextSink sink) {
    return std::make_unique<CsTimerJsonWriter>(std::move(sink));
}
}  // namespace timer_files

}  // namespace tekora::practice
