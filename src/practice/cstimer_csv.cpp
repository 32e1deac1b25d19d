// csTimer's session CSV, written only (see timer_files.h).

#include "practice/timer_files.h"
#include "practice/timer_files_common.h"

namespace tekora::practice {

namespace {

// Quotes a field only when it must be: csTimer's own rows carry none.
void appendField(std::string& out, std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The same for a text that may hold a NUL character (a store of an older
// version): left out, as the backups leave it out.
void appendText(std::string& out, std::string text) {
    std::erase(text, '\0');
    appendField(out, text);
}

std::string shownTime(const Solve& solve) {
    const std::int64_t timeMs = timer_files::clampedTimeMs(solve.timeMs);
    switch (solve.penalty) {
        case Penalty::None:
            return csTimerTimeText(timeMs);
        case Penalty::PlusTwo:
            return csTimerTimeText(timeMs + kPlusTwoMs) + "+";
        case Penalty::Dnf:
            return "DNF(" + csTimerTimeText(timeMs) + ")";
    }
    return {};
}

// One session, the first one handed over.
class CsTimerCsvWriter final : public TimerFileWriter {
  public:
    explicit CsTimerCsvWriter(TextSink sink) : sink_(std::move(sink)) {}

    bool beginSession(const Session&) override {
        if (started_) {
            done_ = true;
            return true;
        }
        return start();
    }

    bool addSolve(const Solve& solve) override {
        if (done_) return true;
        if (!started_ && !start()) return false;
        row_.clear();
        row_ += std::to_string(++number_);
        row_ += ';';
        row_ += shownTime(solve);
        row_ += ';';
        appendText(row_, solve.comment);
        row_ += ';';
        appendText(row_, solve.scramble);
        row_ += ';';
        row_ += localDateText(solve.dateMs);
        row_ += ';';
        row_ += csTimerTimeText(solve.timeMs);
        row_ += '\n';
        return sink_(row_);
    }

    bool finish() override { return started_ || start(); }

  private:
    bool start() {
        started_ = true;
        return sink_("No.;Time;Comment;Scramble;Date;P.1\n");
    }

    TextSink sink_;
    bool started_ = false;
    bool done_ = false;
    int number_ = 0;
    std::string row_;
};

}  // namespace

namespace timer_files {
std::unique_ptr<TimerFileWriter> makeCsTimerCsvWriter(TextSink sink) {
    return std::make_unique<CsTimerCsvWriter>(std::move(sink));
}
}  // namespace timer_files

}  // namespace tekora::practice
