// csTimer's backup: reading the JSON (see timer_files.h; the writing is in
// cstimer_json_export.cpp).
//
// The file is read as it streams by (nlohmann's event interface): a backup of
// a million solves would take several times its size as a tree of values,
// and a hostile file of nested brackets dozens of times. Only one solve at a
// time and the properties are held as values, and nesting stops at a depth no
// backup reaches.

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

// A backup nests four deep (the file, a session, a solve, its result); the
// properties and a solve's extra element a little deeper. Nothing csTimer
// writes comes near this.
constexpr int kDeepest = 32;

// csTimer's scramble types of the 2x2x2 all begin so ("222so", "222o",
// "222eg0" …).
constexpr std::string_view kPocketCubeTypes = "222";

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

std::optional<ImportFailure> readText(const json& value, const std::string& path,
                                      std::string_view what, std::string& text) {
    if (!value.is_string()) {
        return failAtPath(ImportProblem::WrongType, path, std::string(what) + " is not a text");
    }
    text = value.get<std::string>();
    if (text.find('\0') != std::string::npos) {
        return failAtPath(ImportProblem::NulCharacter, path,
                          std::string(what) + " holds a NUL character");
    }
    return std::nullopt;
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

    if (auto failure = readText(entry[1], path + "[1]", "the scramble", solve.scramble)) {
        return failure;
    }
    if (auto failure = readText(entry[2], path + "[2]", "the comment", solve.comment)) {
        return failure;
    }
    // csTimer keeps a solve taken over from another timer without a date.
    if (entry[3].is_null()) {
        solve.dateMs = kNoDateMs;
        return std::nullopt;
    }
    const auto date = wholeNumber(entry[3], path + "[3]", "the date", kMaxImportDateMs / 1000);
    if (const auto* failure = std::get_if<ImportFailure>(&date)) return *failure;
    solve.dateMs = std::get<std::int64_t>(date) * 1000;
    return std::nullopt;
}

// Builds a value from the parser's events, for a part of the file small enough
// to hold: one solve, the properties.
class ValueBuilder {
  public:
    bool building() const { return !open_.empty(); }
    int depth() const { return static_cast<int>(open_.size()); }

    // A value begins or is complete; true when it finished the whole value.
    bool scalar(json value) {
        if (open_.empty()) {
            value_ = std::move(value);
            return true;
        }
        place(std::move(value));
        return false;
    }
    void open(json container) {
        if (open_.empty()) {
            value_ = std::move(container);
            open_.push_back(&value_);
            return;
        }
        open_.push_back(place(std::move(container)));
    }
    bool close() {
        open_.pop_back();
        return open_.empty();
    }
    void key(std::string name) { key_ = std::move(name); }

    json take() { return std::move(value_); }

  private:
    // Only the innermost open container grows, so the outer ones never move.
    json* place(json value) {
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }

    json value_;
    std::vector<json*> open_;
    std::string key_;
};

// What the stream of a backup held, as it went by: the sessions' solves, the
// sessions held as texts of JSON (read afterwards), and the properties.
//
// The same reader takes such a session text: it begins in a session then.
class BackupReader final : public nlohmann::json_sax<json> {
  public:
    BackupReader() = default;
    // A session's text, its path "$.sessionN" for messages.
    BackupReader(long session, std::string path)
        : in_(In::SessionText), session_(session), sessionPath_(std::move(path)) {}

    std::optional<ImportFailure> failure;
    std::optional<std::size_t> syntaxErrorAt;  // 0-based byte where the parse stopped
    std::string syntaxError;
    bool sawObject = false;
    std::map<long, std::vector<Solve>> sessions;
    std::map<long, std::string> sessionTexts;
    std::optional<json> properties;

    bool null() override { return value(json(nullptr)); }
    bool boolean(bool b) override { return value(json(b)); }
    bool number_integer(number_integer_t n) override { return value(json(n)); }
    bool number_unsigned(number_unsigned_t n) override { return value(json(n)); }
    bool number_float(number_float_t n, const string_t&) override { return value(json(n)); }
    bool string(string_t& s) override {
        if (in_ == In::Root && sessionOfKey_) {
            sessions.erase(*sessionOfKey_);
            sessionTexts[*sessionOfKey_] = std::move(s);
            return true;
        }
        return value(json(std::move(s)));
    }
    bool binary(binary_t&) override { return value(json()); }

    bool key(string_t& name) override {
        if (in_ == In::Root) {
            key_ = name;
            sessionOfKey_ = sessionNumber(name);
        } else if (in_ == In::Value) {
            builder_.key(std::move(name));
        }
        return true;
    }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t at, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // The parser counts the bytes it has read; the last one read is the culprit.
        syntaxErrorAt = at == 0 ? 0 : at - 1;
        syntaxError = error.what();
        return false;
    }

  private:
    enum class In {
        Start,        // before the file's first value
        SessionText,  // before a session text's first value
        Root,         // in the file's object, between its keys
        Session,      // in a session's array, between its solves
        Value,        // building a solve or the properties
        Skip,         // in a value of no interest
        Done,
    };

    bool fail(ImportFailure why) {
        failure = std::move(why);
        return false;
    }

    std::string solvePath() const { return sessionPath_ + "[" + std::to_string(solveIndex_) + "]"; }

    bool deeper() {
        if (++depth_ <= kDeepest) return true;
        const std::string where = in_ == In::Value && forSolve_ ? solvePath()
                                  : in_ == In::Value            ? std::string("$.properties")
                                                                : std::string("$");
        return fail(failAtPath(
            ImportProblem::TooDeep, where,
            "nested deeper than " + std::to_string(kDeepest) + " levels: not a csTimer backup"));
    }

    // A value is complete: a solve, the properties, or a scalar where one of
    // them was to come.
    bool delivered(json complete) {
        if (forSolve_) {
            Solve solve;
            if (auto why = readSolve(complete, solvePath(), solve)) return fail(std::move(*why));
            sessions[session_].push_back(std::move(solve));
            ++solveIndex_;
            in_ = In::Session;
            return true;
        }
        properties = std::move(complete);
        in_ = In::Root;
        return true;
    }

    bool value(json scalar) {
        switch (in_) {
            case In::Start:
            case In::SessionText:
                return fail(failAtPath(ImportProblem::WrongType,
                                       in_ == In::Start ? "$" : sessionPath_,
                                       in_ == In::Start ? "the file is not a JSON object"
                                                        : "a session is not an array of solves"));
            case In::Root:
                if (sessionOfKey_) {
                    return fail(failAtPath(ImportProblem::WrongType, "$." + key_,
                                           "a session is not an array of solves"));
                }
                if (key_ == "properties") {
                    forSolve_ = false;
                    return delivered(std::move(scalar));
                }
                return true;
            case In::Session:
                forSolve_ = true;
                return delivered(std::move(scalar));
            case In::Value:
                builder_.scalar(std::move(scalar));
                return true;
            case In::Skip:
            case In::Done:
                return true;
        }
        return true;
    }

    bool open(json container) {
        if (!deeper()) return false;
        switch (in_) {
            case In::Start:
                if (!container.is_object()) {
                    return fail(
                        failAtPath(ImportProblem::WrongType, "$", "the file is not a JSON object"));
                }
                sawObject = true;
                in_ = In::Root;
                return true;
            case In::SessionText:
                if (!container.is_array()) {
                    return fail(failAtPath(ImportProblem::WrongType, sessionPath_,
                                           "a session is not an array of solves"));
                }
                sessions[session_].clear();
                solveIndex_ = 0;
                in_ = In::Session;
                return true;
            case In::Root:
                if (sessionOfKey_) {
                    if (!container.is_array()) {
                        return fail(failAtPath(ImportProblem::WrongType, "$." + key_,
                                               "a session is not an array of solves"));
                    }
                    session_ = *sessionOfKey_;
                    sessionPath_ = "$." + key_;
                    sessionTexts.erase(session_);
                    sessions[session_].clear();
                    solveIndex_ = 0;
                    in_ = In::Session;
                    return true;
                }
                if (key_ == "properties") {
                    forSolve_ = false;
                    builder_.open(std::move(container));
                    in_ = In::Value;
                    return true;
                }
                skipped_ = 1;
                in_ = In::Skip;
                return true;
            case In::Session:
                forSolve_ = true;
                builder_.open(std::move(container));
                in_ = In::Value;
                return true;
            case In::Value:
                builder_.open(std::move(container));
                return true;
            case In::Skip:
                ++skipped_;
                return true;
            case In::Done:
                return true;
        }
        return true;
    }

    bool close() {
        --depth_;
        switch (in_) {
            case In::Root:
                in_ = In::Done;
                return true;
            case In::Session:
                in_ = depth_ == 0 ? In::Done : In::Root;
                return true;
            case In::Value:
                if (builder_.close()) return delivered(builder_.take());
                return true;
            case In::Skip:
                if (--skipped_ == 0) in_ = In::Root;
                return true;
            default:
                return true;
        }
    }

    In in_ = In::Start;
    int depth_ = 0;
    int skipped_ = 0;
    std::string key_;
    std::optional<long> sessionOfKey_;
    long session_ = 0;
    std::string sessionPath_;
    std::size_t solveIndex_ = 0;
    bool forSolve_ = false;
    ValueBuilder builder_;
};

// What properties.sessionData says of the sessions in `numbers`: each name
// (its number without one) and whether it is a 2x2x2 session.
struct SessionFacts {
    std::string name;
    bool pocketCube = false;
};

std::variant<std::map<long, SessionFacts>, ImportFailure> readSessionData(
    const std::optional<json>& properties, const std::vector<long>& numbers) {
    std::map<long, SessionFacts> facts;
    for (const long number : numbers) facts[number].name = std::to_string(number);
    if (!properties) return facts;
    if (!properties->is_object()) {
        return failAtPath(ImportProblem::WrongType, "$.properties", "not an object");
    }
    const auto sessionData = properties->find("sessionData");
    if (sessionData == properties->end()) return facts;
    const std::string dataPath = "$.properties.sessionData";
    const json* data = &*sessionData;
    json inner;
    if (sessionData->is_string()) {
        inner = json::parse(sessionData->get_ref<const std::string&>(), nullptr, false);
        if (inner.is_discarded()) {
            return failAtPath(ImportProblem::JsonSyntax, dataPath, "the text is not JSON");
        }
        data = &inner;
    }
    if (!data->is_object()) {
        return failAtPath(ImportProblem::WrongType, dataPath, "not an object of sessions");
    }
    for (auto& [number, fact] : facts) {
        const std::string key = std::to_string(number);
        const auto entry = data->find(key);
        if (entry == data->end()) continue;
        const std::string entryPath = dataPath + "[\"" + key + "\"]";
        if (!entry->is_object()) {
            return failAtPath(ImportProblem::WrongType, entryPath, "not an object");
        }
        if (const auto given = entry->find("name"); given != entry->end()) {
            if (given->is_string()) {
                fact.name = given->get<std::string>();
            } else if (given->is_number()) {
                fact.name = numberText(*given);
            } else {
                return failAtPath(ImportProblem::WrongType, entryPath + ".name",
                                  "the name is neither a text nor a number");
            }
            if (fact.name.find('\0') != std::string::npos) {
                return failAtPath(ImportProblem::NulCharacter, entryPath + ".name",
                                  "the name holds a NUL character");
            }
        }
        // The puzzle: opt.scrType, or "scr" of older backups (csTimer moves
        // it); none is csTimer's 3x3x3.
        const json* type = nullptr;
        if (const auto opt = entry->find("opt"); opt != entry->end() && opt->is_object()) {
            if (const auto found = opt->find("scrType"); found != opt->end()) type = &*found;
        }
        if (const auto old = entry->find("scr"); old != entry->end()) type = &*old;
        fact.pocketCube = type != nullptr && type->is_string() &&
                          type->get_ref<const std::string&>().starts_with(kPocketCubeTypes);
        if (fact.pocketCube && fact.name.empty()) {
            return failAtPath(ImportProblem::EmptyName, entryPath + ".name",
                              "the session's name is empty");
        }
    }
    return facts;
}

}  // namespace

TimerFileResult importCsTimerJson(std::string_view content) {
    BackupReader reader;
    json::sax_parse(content, &reader);
    if (reader.failure) return std::move(*reader.failure);
    if (reader.syntaxErrorAt) {
        return timer_files::failAtByte(ImportProblem::JsonSyntax, *reader.syntaxErrorAt,
                                       "not well-formed JSON: " + reader.syntaxError);
    }
    // Sessions held as texts of JSON, read the same way.
    for (auto& [number, text] : reader.sessionTexts) {
        const std::string path = "$.session" + std::to_string(number);
        BackupReader inner(number, path);
        json::sax_parse(text, &inner);
        if (inner.failure) return std::move(*inner.failure);
        if (inner.syntaxErrorAt) {
            return failAtPath(ImportProblem::JsonSyntax, path,
                              "the session's text is not JSON (byte " +
                                  std::to_string(*inner.syntaxErrorAt) + " of it)");
        }
        reader.sessions[number] = std::move(inner.sessions[number]);
    }
    std::vector<long> numbers;
    for (const auto& [number, solves] : reader.sessions) numbers.push_back(number);
    // A backup without sessions still holds their list (an export of none).
    const bool listsSessions = reader.properties && reader.properties->is_object() &&
                               reader.properties->contains("sessionData");
    if (numbers.empty() && !listsSessions) {
        return failAtPath(ImportProblem::UnknownFormat, "$",
                          "neither \"session1\" nor \"properties.sessionData\": not a "
                          "csTimer backup");
    }
    auto facts = readSessionData(reader.properties, numbers);
    if (auto* failure = std::get_if<ImportFailure>(&facts)) return std::move(*failure);

    ImportedFile file;
    file.format = TimerFileFormat::CsTimerJson;
    file.precision = {1, 1000};  // dates in whole seconds
    for (auto& [number, solves] : reader.sessions) {
        const SessionFacts& fact = std::get<0>(facts).at(number);
        if (!fact.pocketCube) {
            ++file.otherPuzzleSessions;
            file.otherPuzzleSolves += static_cast<int>(solves.size());
            continue;
        }
        SessionSolves session;
        session.session.name = fact.name;
        session.solves = std::move(solves);
        file.sessions.push_back(std::move(session));
    }
    timer_files::finishImport(file);
    return file;
}

}  // namespace tekora::practice
