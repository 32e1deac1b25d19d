// Twisty Timer's backup: reading and writing the CSV (see timer_files.h).

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "practice/timer_files.h"
#include "practice/timer_files_common.h"

namespace tekora::practice {

namespace {

using timer_files::failAtLine;

constexpr std::string_view kHeader =
    "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment";
constexpr std::string_view kPuzzle = "222";
constexpr std::size_t kFieldCount = 7;
enum Field { kPuzzleField, kCategory, kTime, kDate, kScramble, kPenalty, kComment };
constexpr char kNone = '0', kPlusTwo = '1', kDnf = '2';

struct CsvField {
    std::string text;
    int line = 0;  // where the field begins
};

// A short, printable quote of a field for a message.
std::string shown(std::string_view text) {
    constexpr std::size_t kLongest = 24;
    std::string out = "\"";
    for (const char c : text.substr(0, kLongest)) {
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return out + (text.size() > kLongest ? "…\"" : "\"");
}

// Reads the rows after the header, one at a time.
class RowReader {
  public:
    RowReader(std::string_view text, std::size_t position, int line)
        : text_(text), at_(position), line_(line) {}

    // Skips blank lines; false at the end of the text.
    bool nextRowStarts() {
        while (at_ < text_.size()) {
            const std::size_t length = lineEndLength();
            if (length == 0) return true;
            at_ += length;
            ++line_;
        }
        return false;
    }

    int line() const { return line_; }

    // The fields of the row that starts here, up to its line end.
    std::optional<ImportFailure> readRow(std::vector<CsvField>& fields) {
        fields.clear();
        for (;;) {
            CsvField field;
            field.line = line_;
            if (auto failure = at_ < text_.size() && text_[at_] == '"' ? readQuoted(field.text)
                                                                       : readBare(field.text)) {
                return failure;
            }
            fields.push_back(std::move(field));
            if (at_ >= text_.size()) return std::nullopt;
            if (text_[at_] == ';') {
                ++at_;
                continue;
            }
            // A line end: readQuoted and readBare stop at nothing else.
            at_ += lineEndLength();
            ++line_;
            return std::nullopt;
        }
    }

  private:
    // 1 for LF (or a CR ending the text), 2 for CR LF, 0 elsewhere.
    std::size_t lineEndLength() const {
        if (at_ >= text_.size()) return 0;
        if (text_[at_] == '\n') return 1;
        if (text_[at_] != '\r') return 0;
        if (at_ + 1 == text_.size()) return 1;
        return text_[at_ + 1] == '\n' ? 2 : 0;
    }

    bool atLineEnd() const { return at_ >= text_.size() || lineEndLength() > 0; }

    std::optional<ImportFailure> readQuoted(std::string& out) {
        const int opened = line_;
        ++at_;
        for (;;) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos) {
                return failAtLine(ImportProblem::BadQuote, opened, "a quote is never closed");
            }
            const std::string_view part = text_.substr(at_, quote - at_);
            line_ += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
            out += part;
            at_ = quote + 1;
            if (at_ < text_.size() && text_[at_] == '"') {
                out += '"';
                ++at_;
                continue;
            }
            if (atLineEnd() || text_[at_] == ';') return std::nullopt;
            return failAtLine(ImportProblem::BadQuote, line_, "text after a closing quote");
        }
    }

    std::optional<ImportFailure> readBare(std::string& out) {
        const std::size_t begin = at_;
        while (!atLineEnd() && text_[at_] != ';') {
            if (text_[at_] == '"') {
                return failAtLine(ImportProblem::BadQuote, line_,
                                  "a quote inside a field that does not begin with one");
            }
            ++at_;
        }
        out.assign(text_.substr(begin, at_ - begin));
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_;
    int line_;
};

// A whole number of digits within [0, max].
std::optional<ImportFailure> readCount(const CsvField& field, std::string_view what,
                                       std::int64_t max, std::int64_t& value) {
    const std::string& text = field.text;
    const char* end = text.data() + text.size();
    const bool digitsOnly =
        !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!text.empty() && text[0] == '-' && text.size() > 1 &&
        text.find_first_not_of("0123456789", 1) == std::string::npos) {
        return failAtLine(ImportProblem::BadNumber, field.line,
                          std::string(what) + " " + shown(text) + " is negative");
    }
    if (!digitsOnly) {
        return failAtLine(ImportProblem::BadNumber, field.line,
                          std::string(what) + " " + shown(text) + " is not a whole number");
    }
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value > max) {
        return failAtLine(ImportProblem::BadNumber, field.line,
                          std::string(what) + " " + shown(text) + " is too large");
    }
    return std::nullopt;
}

std::optional<ImportFailure> readSolve(const std::vector<CsvField>& fields, Solve& solve) {
    const CsvField& penalty = fields[kPenalty];
    if (penalty.text.size() != 1 || penalty.text[0] < kNone || penalty.text[0] > kDnf) {
        return failAtLine(
            ImportProblem::BadPenalty, penalty.line,
            "the penalty " + shown(penalty.text) + " is none of 0, 1 (+2) and 2 (DNF)");
    }
    solve.penalty = penalty.text[0] == kPlusTwo ? Penalty::PlusTwo
                    : penalty.text[0] == kDnf   ? Penalty::Dnf
                                                : Penalty::None;
    // The file's time of a +2 counts the penalty in.
    const std::int64_t penaltyMs = solve.penalty == Penalty::PlusTwo ? kPlusTwoMs : 0;
    std::int64_t time = 0;
    if (auto failure = readCount(fields[kTime], "the time", kMaxImportTimeMs + penaltyMs, time)) {
        return failure;
    }
    if (time < penaltyMs) {
        return failAtLine(ImportProblem::BadNumber, fields[kTime].line,
                          "the time of a +2 is under 2 s");
    }
    solve.timeMs = time - penaltyMs;
    if (auto failure = readCount(fields[kDate], "the date", kMaxImportDateMs, solve.dateMs)) {
        return failure;
    }
    solve.scramble = fields[kScramble].text;
    solve.comment = fields[kComment].text;
    return std::nullopt;
}

void appendQuoted(std::string& out, std::string_view field) {
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

TimerFileResult importTwistyTimerCsv(std::string_view content) {
    std::string_view text = content;
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    // The header is the first line that is not blank.
    for (;;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view header = text.substr(at, end - at);
        if (header.ends_with('\r')) header.remove_suffix(1);
        if (header.find_first_not_of(" \t") == std::string_view::npos) {
            if (end == text.size())
                return failAtLine(ImportProblem::Empty, line, "the file is empty");
            at = end + 1;
            ++line;
            continue;
        }
        if (header != kHeader) {
            return failAtLine(ImportProblem::WrongHeader, line,
                              "not the header of Twisty Timer's backup: " + shown(header));
        }
        at = std::min(end + 1, text.size());
        ++line;
        break;
    }

    ImportedFile file;
    file.format = TimerFileFormat::TwistyTimerCsv;
    std::unordered_map<std::string, std::size_t> sessionOfName;
    RowReader reader(text, at, line);
    std::vector<CsvField> fields;
    while (reader.nextRowStarts()) {
        const int rowLine = reader.line();
        if (auto failure = reader.readRow(fields)) return std::move(*failure);
        if (fields.size() != kFieldCount) {
            return failAtLine(
                ImportProblem::FieldCount, rowLine,
                std::to_string(fields.size()) + " fields, not " + std::to_string(kFieldCount));
        }
        for (const CsvField& field : fields) {
            if (!timer_files::isUtf8(field.text)) {
                return failAtLine(ImportProblem::NotUtf8, field.line, "a text that is not UTF-8");
            }
        }
        Solve solve;
        if (auto failure = readSolve(fields, solve)) return std::move(*failure);
        if (fields[kPuzzleField].text != kPuzzle) {
            ++file.otherPuzzleRows;
            continue;
        }
        const auto [place, added] =
            sessionOfName.try_emplace(fields[kCategory].text, file.sessions.size());
        if (added) {
            file.sessions.emplace_back();
            file.sessions.back().session.name = fields[kCategory].text;
        }
        file.sessions[place->second].solves.push_back(std::move(solve));
    }
    timer_files::finishImport(file);
    return file;
}

std::string exportTwistyTimerCsv(const std::vector<SessionSolves>& sessions) {
    std::string out(kHeader);
    out += '\n';
    for (const SessionSolves& session : sessions) {
        for (const Solve& solve : session.solves) {
            const std::int64_t penaltyMs = solve.penalty == Penalty::PlusTwo ? kPlusTwoMs : 0;
            const char penalty = solve.penalty == Penalty::PlusTwo ? kPlusTwo
                                 : solve.penalty == Penalty::Dnf   ? kDnf
                                                                   : kNone;
            appendQuoted(out, kPuzzle);
            out += ';';
            appendQuoted(out, session.session.name);
            out += ';';
            appendQuoted(out, std::to_string(timer_files::clampedTimeMs(solve.timeMs) + penaltyMs));
            out += ';';
            appendQuoted(out, std::to_string(timer_files::clampedDateMs(solve.dateMs)));
            out += ';';
            appendQuoted(out, solve.scramble);
            out += ';';
            appendQuoted(out, std::string_view(&penalty, 1));
            out += ';';
            appendQuoted(out, solve.comment);
            out += '\n';
        }
    }
    return out;
}

}  // namespace tekora::practice
