// csTimer's backup: reading the JSON (see timer_files.h; the writing is in
// cstimer_json_export.cpp).

#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "practice/timer_files.h"
#include "practice/timer_files_common.h"

namespace tekora::practice {

namespace {

using nlohmann::json;
using timer_files::failAtPath;

// Where the parser stopped on a text that is not JSON. The parser without
// exceptions tells only that it failed; its event interface tells where.
class SyntaxErrorPlace : public nlohmann::json_sax<json> {
  public:
    std::size_t position = 0;
    std::string what;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&,
                     const nlohmann::detail::exception& error) override {
        position = at;
        what = error.what();
        return false;
    }
};

struct Parsed {
    json value;
    std::optional<std::size_t> errorOffset;  // 0-based byte where the parse failed
    std::string errorText;
};

Parsed parseJson(std::string_view text) {
    Parsed parsed;
    parsed.value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.value.is_discarded()) return parsed;
    SyntaxErrorPlace place;
    json::sax_parse(text, &place);
    // The parser counts the bytes it has read; the last one read is the culprit.
    parsed.errorOffset = place.position == 0 ? 0 : place.position - 1;
    parsed.errorText = place.what;
    return parsed;
}

// "session12" gives 12; any other key nothing.
std::optional<long> sessionNumber(const std::string& key) {
    constexpr std::string_view kPrefix = "session";
    if (!key.starts_with(kPrefix) || key.size() == kPrefix.size()) return std::nullopt;
    const std::string_view digits = std::string_view(key).substr(kPrefix.size());
    if (digits.size() > 9 || digits.front() == '0') return std::nullopt;
    long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::string numberText(const json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::nearbyint(number) == number && std::fabs(number) < 1e15) {
            return std::to_string(static_cast<long long>(number));
        }
    }
    return value.dump();
}

// A value rounded to a whole number within [0, max]; a failure names `path`.
std::variant<std::int64_t, ImportFailure> wholeNumber(const json& value, const std::string& path,
                                                      std::string_view what, std::int64_t max) {
    if (!value.is_number()) {
        return failAtPath(ImportProblem::WrongType, path, std::string(what) + " is not a number");
    }
    const double number = value.get<double>();
    if (number < 0) {
        return failAtPath(ImportProblem::BadNumber, path,
                          std::string(what) + " is negative (" + numberText(value) + ")");
    }
    const double rounded = std::round(number);
    if (rounded > static_cast<double>(max)) {
        return failAtPath(ImportProblem::BadNumber, path,
                          std::string(what) + " is too large (" + numberText(value) + ")");
    }
    return static_cast<std::int64_t>(rounded);
}

std::optional<ImportFailure> readSolve(const json& entry, const std::string& path, Solve& solve) {
    if (!entry.is_array()) {
        return failAtPath(ImportProblem::WrongType, path, "a solve is not an array");
    }
    if (entry.size() < 4) {
        return failAtPath(ImportProblem::MissingField, path,
                          "a solve has " + std::to_string(entry.size()) +
                              " elements, not [[penalty, time], scramble, comment, date]");
    }
    const json& result = entry[0];
    const std::string resultPath = path + "[0]";
    if (!result.is_array()) {
        return failAtPath(ImportProblem::WrongType, resultPath, "the result is not an array");
    }
    if (result.size() < 2) {
        return failAtPath(ImportProblem::MissingField, resultPath,
                          "the result is not [penalty, time]");
    }

    const json& penalty = result[0];
    const std::string penaltyPath = resultPath + "[0]";
    if (!penalty.is_number()) {
        return failAtPath(ImportProblem::WrongType, penaltyPath, "the penalty is not a number");
    }
    const double penaltyMs = penalty.get<double>();
    double extraMs = 0;
    if (penaltyMs == 0) {
        solve.penalty = Penalty::None;
    } else if (penaltyMs == timer_files::kCsTimerDnf) {
        solve.penalty = Penalty::Dnf;
    } else if (penaltyMs > 0 && penaltyMs <= static_cast<double>(kMaxImportTimeMs) &&
               std::fmod(penaltyMs, timer_files::kCsTimerPlusTwo) == 0) {
        // Two or more +2s: one is the penalty, the rest counts into the time.
        solve.penalty = Penalty::PlusTwo;
        extraMs = penaltyMs - timer_files::kCsTimerPlusTwo;
    } else {
        return failAtPath(ImportProblem::BadPenalty, penaltyPath,
                          "the penalty " + numberText(penalty) +
                              " is none of 0, -1 (DNF) and a multiple of 2000 (+2)");
    }

    const std::string timePath = resultPath + "[1]";
    const auto time = wholeNumber(result[1], timePath, "the time", kMaxImportTimeMs);
    if (const auto* failure = std::get_if<ImportFailure>(&time)) return *failure;
    solve.timeMs = std::get<std::int64_t>(time) + static_cast<std::int64_t>(extraMs);
    if (solve.timeMs > kMaxImportTimeMs) {
        return failAtPath(ImportProblem::BadNumber, timePath,
                          "the time with its penalty is too large");
    }

    if (!entry[1].is_string()) {
        return failAtPath(ImportProblem::WrongType, path + "[1]", "the scramble is not a text");
    }
    solve.scramble = entry[1].get<std::string>();
    if (!entry[2].is_string()) {
        return failAtPath(ImportProblem::WrongType, path + "[2]", "the comment is not a text");
    }
    solve.comment = entry[2].get<std::string>();

    const auto date = wholeNumber(entry[3], path + "[3]", "the date", kMaxImportDateMs / 1000);
    if (const auto* failure = std::get_if<ImportFailure>(&date)) return *failure;
    solve.dateMs = std::get<std::int64_t>(date) * 1000;
    return std::nullopt;
}

std::optional<ImportFailure> readSession(const json& value, const std::string& path,
                                         std::vector<Solve>& solves) {
    const json* list = &value;
    json inner;
    if (value.is_string()) {
        // Some backups hold each session as a JSON text of the array.
        Parsed parsed = parseJson(value.get_ref<const std::string&>());
        if (parsed.errorOffset) {
            return failAtPath(ImportProblem::JsonSyntax, path,
                              "the session's text is not JSON (byte " +
                                  std::to_string(*parsed.errorOffset) + " of it)");
        }
        inner = std::move(parsed.value);
        list = &inner;
    }
    if (!list->is_array()) {
        return failAtPath(ImportProblem::WrongType, path, "a session is not an array of solves");
    }
    solves.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        Solve solve;
        if (auto failure = readSolve((*list)[i], path + "[" + std::to_string(i) + "]", solve)) {
            return failure;
        }
        solves.push_back(std::move(solve));
    }
    return std::nullopt;
}

// The names of properties.sessionData, for the sessions in `numbers`.
std::variant<std::map<long, std::string>, ImportFailure> readNames(
    const json& root, const std::map<long, const json*>& numbers) {
    std::map<long, std::string> names;
    for (const auto& [number, value] : numbers) names[number] = std::to_string(number);

    const auto properties = root.find("properties");
    if (properties == root.end()) return names;
    if (!properties->is_object()) {
        return failAtPath(ImportProblem::WrongType, "$.properties", "not an object");
    }
    const auto sessionData = properties->find("sessionData");
    if (sessionData == properties->end()) return names;
    const std::string dataPath = "$.properties.sessionData";
    const json* data = &*sessionData;
    json inner;
    if (sessionData->is_string()) {
        Parsed parsed = parseJson(sessionData->get_ref<const std::string&>());
        if (parsed.errorOffset) {
            return failAtPath(
                ImportProblem::JsonSyntax, dataPath,
                "the text is not JSON (byte " + std::to_string(*parsed.errorOffset) + " of it)");
        }
        inner = std::move(parsed.value);
        data = &inner;
    }
    if (!data->is_object()) {
        return failAtPath(ImportProblem::WrongType, dataPath, "not an object of sessions");
    }
    for (auto& [number, name] : names) {
        const std::string key = std::to_string(number);
        const auto entry = data->find(key);
        if (entry == data->end()) continue;
        const std::string entryPath = dataPath + "[\"" + key + "\"]";
        if (!entry->is_object()) {
            return failAtPath(ImportProblem::WrongType, entryPath, "not an object");
        }
        const auto given = entry->find("name");
        if (given == entry->end()) continue;
        if (given->is_string()) {
            name = given->get<std::string>();
        } else if (given->is_number()) {
            name = numberText(*given);
        } else {
            return failAtPath(ImportProblem::WrongType, entryPath + ".name",
                              "the name is neither a text nor a number");
        }
    }
    return names;
}

}  // namespace

TimerFileResult importCsTimerJson(std::string_view content) {
    const Parsed parsed = parseJson(content);
    if (parsed.errorOffset) {
        return timer_files::failAtByte(ImportProblem::JsonSyntax, *parsed.errorOffset,
                                       "not well-formed JSON: " + parsed.errorText);
    }
    const json& root = parsed.value;
    if (!root.is_object()) {
        return failAtPath(ImportProblem::WrongType, "$", "the file is not a JSON object");
    }
    std::map<long, const json*> numbered;
    for (const auto& [key, value] : root.items()) {
        if (const auto number = sessionNumber(key)) numbered[*number] = &value;
    }
    // A backup without sessions still holds their list (an export of none).
    const auto properties = root.find("properties");
    const bool listsSessions =
        properties != root.end() && properties->is_object() && properties->contains("sessionData");
    if (numbered.empty() && !listsSessions) {
        return failAtPath(ImportProblem::UnknownFormat, "$",
                          "neither \"session1\" nor \"properties.sessionData\": not a "
                          "csTimer backup");
    }
    auto names = readNames(root, numbered);
    if (auto* failure = std::get_if<ImportFailure>(&names)) return std::move(*failure);

    ImportedFile file;
    file.format = TimerFileFormat::CsTimerJson;
    for (const auto& [number, value] : numbered) {
        SessionSolves session;
        session.session.name = std::get<0>(names).at(number);
        if (auto failure =
                readSession(*value, "$.session" + std::to_string(number), session.solves)) {
            return std::move(*failure);
        }
        file.sessions.push_back(std::move(session));
    }
    timer_files::finishImport(file);
    return file;
}

}  // namespace tekora::practice
