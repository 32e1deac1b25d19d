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
// Twisty Timer keeps its times in whole hundredths; its dates to the ms.
constexpr DuplicatePrecision kTwistyPrecision{10, 1};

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

// Reads the rows after the header, one at a time. A line ends at LF, CR LF or
// a CR alone, as Java's readLine has it.
class RowReader {
  public:
    RowReader(std::string_view text, std::size_t position, int line)
        : text_(text), at_(position), line_(line) {}

    // Skips blank lines; false at the end of the text.
    bool nextRowStarts() {
        while (at_ < text_.size()) {
            const std::size_t length = lineEndLength(at_);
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
            at_ += lineEndLength(at_);
            ++line_;
            return std::nullopt;
        }
    }

  private:
    // 2 for CR LF, 1 for LF or a CR alone, 0 elsewhere.
    std::size_t lineEndLength(std::size_t at) const {
        if (at >= text_.size()) return 0;
        if (text_[at] == '\n') return 1;
        if (text_[at] != '\r') return 0;
        return at + 1 < text_.size() && text_[at + 1] == '\n' ? 2 : 1;
    }

    bool endsField(std::size_t at) const {
        return at >= text_.size() || text_[at] == ';' || lineEndLength(at) > 0;
    }
    bool endsLine(std::size_t at) const { return at >= text_.size() || lineEndLength(at) > 0; }

    // Copies a line end inside a field and counts it.
    void takeLineEnd(std::string& out) {
        const std::size_t length = lineEndLength(at_);
        out.append(text_.substr(at_, length));
        at_ += length;
        ++line_;
    }

    // A field between quotes, by the rules of timer_files.h: Twisty Timer's
    // own fields (quotes and backslashes as they are) and fields written by
    // this program or by opencsv ("" and \" for a quote, \\ for a backslash)
    // both read back as their text.
    std::optional<ImportFailure> readQuoted(std::string& out) {
        const int opened = line_;
        ++at_;
        for (;;) {
            if (at_ >= text_.size()) {
                return failAtLine(ImportProblem::BadQuote, opened, "a quote is never closed");
            }
            const char c = text_[at_];
            if (c == '"') {
                if (endsField(at_ + 1)) {
                    ++at_;
                    return std::nullopt;
                }
                if (text_[at_ + 1] == '"') {
                    out += '"';
                    at_ += 2;
                    // A field that ended in a quote, written as it was.
                    if (endsLine(at_)) return std::nullopt;
                    continue;
                }
                out += '"';
                ++at_;
                continue;
            }
            if (c == '\\' && at_ + 1 < text_.size()) {
                const char next = text_[at_ + 1];
                if (next == '\\') {
                    out += '\\';
                    at_ += 2;
                    continue;
                }
                if (next == '"') {
                    // A field that ended in a backslash, written as it was.
                    if (endsField(at_ + 2)) {
                        out += '\\';
                        at_ += 2;
                        return std::nullopt;
                    }
                    out += '"';
                    at_ += 2;
                    continue;
                }
                if (lineEndLength(at_ + 1) > 0) {
                    ++at_;
                    continue;
                }
            }
            if (lineEndLength(at_) > 0) {
                takeLineEnd(out);
                continue;
            }
            out += c;
            ++at_;
        }
    }

    std::optional<ImportFailure> readBare(std::string& out) {
        const std::size_t begin = at_;
        while (!endsField(at_)) {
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

// Every field between quotes; a quote is doubled, and a backslash too (opencsv
// takes it for an escape). A quote just before a line end is followed by a
// backslash, which both readers drop: "" there would end the field for this
// program's reader, which takes it for a quote that ended a comment.
void appendQuoted(std::string& out, std::string_view field) {
    out += '"';
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // Texts hold no NUL character (an import refuses one): one in a store
        // of an older version is left out, so that the file reads back.
        if (c == '\0') continue;
        if (c == '"') {
            out += "\"\"";
            if (i + 1 < field.size() && (field[i + 1] == '\n' || field[i + 1] == '\r')) out += '\\';
            continue;
        }
        if (c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

class TwistyCsvWriter final : public TimerFileWriter {
  public:
    explicit TwistyCsvWriter(TextSink sink) : sink_(std::move(sink)) {}

    bool beginSession(const Session& session) override {
        if (!started_ && !start()) return false;
        category_.clear();
        appendQuoted(category_, session.name);
        return true;
    }

    bool addSolve(const Solve& solve) override {
        // Twisty Timer keeps whole hundredths and finds a duplicate by the
        // file's time: a time it would cut is written cut.
        const std::int64_t penaltyMs = solve.penalty == Penalty::PlusTwo ? kPlusTwoMs : 0;
        const std::int64_t time = timer_files::clampedTimeMs(solve.timeMs) + penaltyMs;
        const char penalty = solve.penalty == Penalty::PlusTwo ? kPlusTwo
                             : solve.penalty == Penalty::Dnf   ? kDnf
                                                               : kNone;
        row_.clear();
        appendQuoted(row_, kPuzzle);
        row_ += ';';
        row_ += category_;
        row_ += ';';
        appendQuoted(row_, std::to_string(time - time % 10));
        row_ += ';';
        appendQuoted(row_, std::to_string(timer_files::clampedDateMs(solve.dateMs)));
        row_ += ';';
        appendQuoted(row_, solve.scramble);
        row_ += ';';
        appendQuoted(row_, std::string_view(&penalty, 1));
        row_ += ';';
        appendQuoted(row_, solve.comment);
        row_ += '\n';
        return sink_(row_);
    }

    bool finish() override { return started_ || start(); }

  private:
    bool start() {
        started_ = true;
        return sink_(std::string(kHeader) + "\n");
    }

    TextSink sink_;
    bool started_ = false;
    std::string category_;
    std::string row_;
};

}  // namespace

namespace timer_files {
std::unique_ptr<TimerFileWriter> makeTwistyCsvWriter(TextSink sink) {
    return std::make_unique<TwistyCsvWriter>(std::move(sink));
}
}  // namespace timer_files

TimerFileResult importTwistyTimerCsv(std::string_view content) {
    std::string_view text = content;
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    // The header is the first line that is not blank.
    for (;;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string_view header = text.substr(at, end - at);
        std::size_t next = end;
        if (next < text.size()) next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        if (header.find_first_not_of(" \t") == std::string_view::npos) {
            if (end == text.size())
                return failAtLine(ImportProblem::Empty, line, "the file is empty");
            at = next;
            ++line;
            continue;
        }
        if (header != kHeader) {
            return failAtLine(ImportProblem::WrongHeader, line,
                              "not the header of Twisty Timer's backup: " + shown(header));
        }
        at = next;
        ++line;
        break;
    }

    ImportedFile file;
    file.format = TimerFileFormat::TwistyTimerCsv;
    file.precision = kTwistyPrecision;
    std::unordered_map<std::string, std::size_t> sessionOfName;
    RowReader reader(text, at, line);
    std::vector<CsvField> fields;
    while (reader.nextRowStarts()) {
        const int rowLine = reader.line();
        if (auto failure = reader.readRow(fields)) return std::move(*failure);
        if (fields.size() < kFieldCount) {
            return failAtLine(
                ImportProblem::FieldCount, rowLine,
                std::to_string(fields.size()) + " fields, not " + std::to_string(kFieldCount));
        }
        // More: a comment that held ";" between quotes, as Twisty Timer wrote it.
        for (std::size_t extra = kFieldCount; extra < fields.size(); ++extra) {
            fields[kComment].text += "\";\"" + fields[extra].text;
        }
        fields.resize(kFieldCount);
        for (const CsvField& field : fields) {
            if (!timer_files::isUtf8(field.text)) {
                return failAtLine(ImportProblem::NotUtf8, field.line, "a text that is not UTF-8");
            }
            if (field.text.find('\0') != std::string::npos) {
                return failAtLine(ImportProblem::NulCharacter, field.line,
                                  "a text with a NUL character");
            }
        }
        Solve solve;
        if (auto failure = readSolve(fields, solve)) return std::move(*failure);
        if (fields[kPuzzleField].text != kPuzzle) {
            ++file.otherPuzzleSolves;
            continue;
        }
        if (fields[kCategory].text.empty()) {
            return failAtLine(ImportProblem::EmptyName, fields[kCategory].line,
                              "the category has no name");
        }
        const auto [place, added] =
            sessionOfName.try_emplace(fields[kCategory].text, file.sessions.size());
        if (added) {
            file.sessions.emplace_back();
            file.sessions.back().session.name = fields[kCategory].text;
        }
        file.sessions[place->second].solves.push_back(std::move(solve));
    }
    // Twisty Timer counts a category's solves in the order of their dates,
    // whatever the order of its rows. Its own backups are mostly in that
    // order already, and the sort's buffer would double the import's memory.
    const auto byDate = [](const Solve& a, const Solve& b) { return a.dateMs < b.dateMs; };
    for (SessionSolves& session : file.sessions) {
        if (std::is_sorted(session.solves.begin(), session.solves.end(), byDate)) continue;
        std::stable_sort(session.solves.begin(), session.solves.end(), byDate);
    }
    timer_files::finishImport(file);
    return file;
}

}  // namespace tekora::practice
