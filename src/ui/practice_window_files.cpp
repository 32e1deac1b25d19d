// The practice window's export and import: other timers' files through the
// platform's file dialog. What is reported done was done: an export is
// written whole or not at all (replaced atomically), an import adds
// everything or nothing.

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <variant>

#include "practice/timer_files.h"
#include "storage/text_file.h"
#include "storage/whole_file.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_window.h"

namespace tekora {

using practice::ImportProblem;

namespace {

// Shows the path with the platform's separators, for example backslashes on Windows.
QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

bool PracticeWindow::exportTo(const QString& path, ExportFormat format) {
    // Written from the store a solve at a time: a store of millions of solves
    // is never held whole, nor is the file.
    std::vector<practice::Session> sessions;
    // The session CSV covers only the shown session, so it is named by its id alone. The other
    // formats read every session first, and a failed read writes nothing.
    if (format == ExportFormat::CsTimerSessionCsv) {
        practice::Session shown;
        shown.id = sessionId_;
        sessions.push_back(shown);
    } else {
        auto read = store_.sessions();
        if (!read.ok) {
            warn(tr("記録を読めませんでした。何も書き出していません。\n%1")
                     .arg(QString::fromStdString(read.error)));
            return false;
        }
        sessions = std::move(read.value);
    }
    // Maps the window's format to the writer's. Anything that is neither csTimer JSON nor Twisty
    // Timer becomes the session CSV.
    const practice::ExportFormat written =
        format == ExportFormat::CsTimerJson      ? practice::ExportFormat::CsTimerJson
        : format == ExportFormat::TwistyTimerCsv ? practice::ExportFormat::TwistyTimerCsv
                                                 : practice::ExportFormat::CsTimerSessionCsv;
    int solveCount = 0;
    std::string readError;
    bool tooLarge = false;
    // Hands the content to writeFileAtomically in parts. Each part is counted first, and once the
    // running total passes kMaxTimerFileBytes, tooLarge is set and false is returned, which stops
    // the writer. That is the same limit importFrom reads with, so a file that was written can
    // always be read back in.
    const auto produce = [&](const ContentSink& write) {
        std::size_t size = 0;
        const auto writer = practice::makeTimerFileWriter(written, [&](std::string_view part) {
            size += part.size();
            if (size > practice::kMaxTimerFileBytes) {
                tooLarge = true;
                return false;
            }
            return write(part);
        });
        for (const practice::Session& session : sessions) {
            if (!writer->beginSession(session)) return false;
            // Solves are streamed from the store one at a time. A failed read keeps its error. A
            // false value means the writer refused a solve, and either way production stops.
            const auto read = store_.forEachSolve(session.id, [&](const practice::Solve& solve) {
                ++solveCount;
                return writer->addSolve(solve);
            });
            if (!read.ok) readError = read.error;
            if (!read.ok || !read.value) return false;
        }
        return writer->finish();
    };
    const WriteResult result = writeFileAtomically(path.toStdString(), produce);
    // The reason shown is picked in order: a store read error first, then the size limit, then the
    // write's own problem text.
    if (!result) {
        QString why = QString::fromStdString(writeProblemText(result));
        if (!readError.empty()) {
            why = tr("記録を読めませんでした（%1）。").arg(QString::fromStdString(readError));
        } else if (tooLarge) {
            why =
                tr("%1 MB "
                   "を超えます（読み込めるのはそこまでです）。セッションごとに書き出してください。")
                    .arg(static_cast<qulonglong>(practice::kMaxTimerFileBytes >> 20));
        }
        warn(tr("「%1」に書き出せませんでした。\n%2").arg(shownPath(path), why));
        return false;
    }
    statusLabel_->setText(
        tr("「%1」に記録 %2 件を書き出しました。").arg(shownPath(path)).arg(solveCount));
    return true;
}

namespace {

// QT_TRANSLATE_NOOP only marks each text for translation under PracticeWindow's context. The
// translate call at the end looks the text up at run time in that same context, so these texts
// share PracticeWindow's translations.
QString problemText(ImportProblem problem) {
    const char* text = "";
    switch (problem) {
        case ImportProblem::Empty:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "ファイルが空です。");
            break;
        case ImportProblem::UnknownFormat:
            text = QT_TRANSLATE_NOOP(
                "tekora::PracticeWindow",
                "csTimer のバックアップでも Twisty Timer のバックアップでもありません。");
            break;
        case ImportProblem::JsonSyntax:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "JSON の書き方が正しくありません。");
            break;
        case ImportProblem::WrongType:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "値の種類が違います。");
            break;
        case ImportProblem::MissingField:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "あるはずの値がありません。");
            break;
        case ImportProblem::BadNumber:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "数が正しくありません。");
            break;
        case ImportProblem::BadPenalty:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "ペナルティが正しくありません。");
            break;
        case ImportProblem::FieldCount:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "項目の数が 7 ではありません。");
            break;
        case ImportProblem::BadQuote:
            text =
                QT_TRANSLATE_NOOP("tekora::PracticeWindow", "引用符の使い方が正しくありません。");
            break;
        case ImportProblem::WrongHeader:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow",
                                     "1 行目が Twisty Timer の見出しではありません。");
            break;
        case ImportProblem::NotUtf8:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "UTF-8 でない文字があります。");
            break;
        case ImportProblem::NulCharacter:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "NUL 文字があります。");
            break;
        case ImportProblem::TooDeep:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow",
                                     "入れ子が深すぎます。バックアップではありません。");
            break;
        case ImportProblem::EmptyName:
            text = QT_TRANSLATE_NOOP("tekora::PracticeWindow", "セッションの名前が空です。");
            break;
    }
    return QCoreApplication::translate("tekora::PracticeWindow", text);
}

// Prefers a line number, then a byte offset shown 1-based (offset 0 reads as "1 バイト目"), then the
// JSON path. An empty path makes importFrom show the problem without a place.
QString placeText(const practice::ImportPlace& place) {
    if (place.line > 0) {
        return QCoreApplication::translate("tekora::PracticeWindow", "%1 行目").arg(place.line);
    }
    if (place.byteOffset) {
        return QCoreApplication::translate("tekora::PracticeWindow", "%1 バイト目")
            .arg(static_cast<qulonglong>(*place.byteOffset) + 1);
    }
    return QString::fromStdString(place.jsonPath);
}

}  // namespace

bool PracticeWindow::importFrom(const QString& path) {
    // Refused while a solve is being timed.
    if (running_) return false;
    // Opened without waiting and looked at first: a pipe or a device at the
    // name is refused at once instead of holding the window for good.
    practice::TimerFileResult parsed;
    {
        // The file's bytes are let go once read into solves.
        const WholeFile file = readWholeFile(path.toStdString(), practice::kMaxTimerFileBytes);
        if (!file.ok) {
            warn(tr("「%1」を読めませんでした。\n%2")
                     .arg(shownPath(path), QString::fromStdString(file.problem)));
            return false;
        }
        parsed = practice::importTimerFile(file.content);
    }
    // A parse failure adds nothing to the store. The message gives the place as "place：problem",
    // or the problem alone when the place is empty.
    if (const auto* failure = std::get_if<practice::ImportFailure>(&parsed)) {
        const QString place = placeText(failure->place);
        const QString problem = problemText(failure->problem);
        warn(tr("「%1」は読み込めませんでした。何も加えていません。\n%2")
                 .arg(shownPath(path),
                      place.isEmpty() ? problem : tr("%1：%2").arg(place, problem)));
        return false;
    }
    const auto& imported = std::get<practice::ImportedFile>(parsed);
    const practice::ImportResult result =
        store_.importSolves(imported.sessions, imported.precision);
    // The store import is all-or-nothing, so a failure here means nothing was added. failedGroup
    // indexes imported.sessions and is range-checked before use. failedSolve is 0-based, so 0 is
    // shown as "1 番目".
    if (!practice::changed(result.status)) {
        QString where;
        if (result.failedGroup && *result.failedGroup < imported.sessions.size()) {
            const auto& group = imported.sessions[*result.failedGroup];
            where = result.failedSolve ? tr("セッション「%1」の %2 番目の記録で止まりました。")
                                             .arg(shownSessionName(group.session.name))
                                             .arg(static_cast<qulonglong>(*result.failedSolve) + 1)
                                       : tr("セッション「%1」を作れませんでした。")
                                             .arg(shownSessionName(group.session.name));
        }
        warn(tr("「%1」の記録を加えられませんでした。何も加えていません。\n%2\n%3")
                 .arg(shownPath(path), where, QString::fromStdString(result.error))
                 .trimmed());
        return false;
    }
    // The session list is refilled so new sessions appear. reloadSession then only appends when
    // the current session gained solves at its end.
    fillSessionBox();
    reloadSession();

    QStringList report;
    report << tr("「%1」から記録 %2 件を加えました（新しいセッション %3 個）。")
                  .arg(shownPath(path))
                  .arg(result.solvesAdded)
                  .arg(result.sessionsCreated);
    // Duplicates are counted twice over: those the store found against existing solves, plus those
    // the parser skipped within the file.
    const int skipped = result.duplicatesSkipped + imported.duplicatesSkipped;
    if (skipped > 0) report << tr("すでにある記録と同じ %1 件は加えませんでした。").arg(skipped);
    if (imported.otherPuzzleSolves > 0) {
        report << tr("2×2×2 でないパズルの %1 件は除きました。").arg(imported.otherPuzzleSolves);
    }
    if (result.status == practice::WriteStatus::NotSaved) {
        report << tr(
            "練習の記録はファイルに保存できません。"
            "加えた記録はプログラムを終えると消えます。");
    }
    // The status line gets only the first, summary line, while the box shows the whole report.
    statusLabel_->setText(report.front());
    inform(report.join(QLatin1Char('\n')));
    return true;
}

void PracticeWindow::chooseExport() {
    const QString csTimer = tr("csTimer のバックアップ、全セッション (*.txt)");
    const QString twisty = tr("Twisty Timer のバックアップ、全セッション (*.csv)");
    const QString session = tr("csTimer のセッション CSV、このセッション (*.csv)");
    // The filter the user picks is found again by comparing its text. Any filter other than the
    // Twisty or session texts means csTimer JSON, and an empty path means the dialog was
    // cancelled.
    QString filter = csTimer;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("書き出し"), QDir::home().filePath(QStringLiteral("tekora222.txt")),
        QStringList{csTimer, twisty, session}.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty()) return;
    const ExportFormat format = filter == twisty    ? ExportFormat::TwistyTimerCsv
                                : filter == session ? ExportFormat::CsTimerSessionCsv
                                                    : ExportFormat::CsTimerJson;
    exportTo(path, format);
}

void PracticeWindow::chooseImport() {
    // Same refusal as importFrom, so no file dialog opens while a solve is being timed.
    if (running_) return;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("読み込み"), QDir::homePath(),
        tr("csTimer・Twisty Timer のバックアップ (*.txt *.json *.csv)") + QStringLiteral(";;") +
            tr("すべてのファイル (*)"));
    if (path.isEmpty()) return;
    importFrom(path);
}

}  // namespace tekora
