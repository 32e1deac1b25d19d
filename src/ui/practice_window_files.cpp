// The practice window's export and import: other timers' files through the
// platform's file dialog. What is reported done was done: an export is
// written whole or not at all (QSaveFile), an import adds everything or
// nothing.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QSaveFile>
#include <variant>

#include "practice/timer_files.h"
#include "ui/practice_solves_model.h"
#include "ui/practice_window.h"

namespace tekora {

using practice::ImportProblem;

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

bool PracticeWindow::exportTo(const QString& path, ExportFormat format) {
    std::string content;
    int solveCount = 0;
    if (format == ExportFormat::CsTimerSessionCsv) {
        practice::SessionSolves session;
        session.session.id = sessionId_;
        session.solves = model_->solves();
        solveCount = static_cast<int>(session.solves.size());
        content = practice::exportCsTimerSessionCsv(session);
    } else {
        const auto sessions = store_.sessions();
        if (!sessions.ok) {
            warn(tr("記録を読めませんでした。何も書き出していません。\n%1")
                     .arg(QString::fromStdString(sessions.error)));
            return false;
        }
        std::vector<practice::SessionSolves> all;
        for (const practice::Session& session : sessions.value) {
            auto solves = store_.solves(session.id);
            if (!solves.ok) {
                warn(tr("記録を読めませんでした。何も書き出していません。\n%1")
                         .arg(QString::fromStdString(solves.error)));
                return false;
            }
            solveCount += static_cast<int>(solves.value.size());
            all.push_back({session, std::move(solves.value)});
        }
        content = format == ExportFormat::CsTimerJson ? practice::exportCsTimerJson(all)
                                                      : practice::exportTwistyTimerCsv(all);
    }

    QSaveFile file(path);
    const auto size = static_cast<qint64>(content.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), size) != size ||
        !file.commit()) {
        warn(tr("「%1」に書き出せませんでした。\n%2").arg(shownPath(path), file.errorString()));
        return false;
    }
    statusLabel_->setText(
        tr("「%1」に記録 %2 件を書き出しました。").arg(shownPath(path)).arg(solveCount));
    return true;
}

namespace {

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
    }
    return QCoreApplication::translate("tekora::PracticeWindow", text);
}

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
    if (running_) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(tr("「%1」を開けませんでした。\n%2").arg(shownPath(path), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        warn(tr("「%1」を読めませんでした。\n%2").arg(shownPath(path), file.errorString()));
        return false;
    }
    const practice::TimerFileResult parsed =
        practice::importTimerFile(std::string_view(bytes.constData(), bytes.size()));
    if (const auto* failure = std::get_if<practice::ImportFailure>(&parsed)) {
        const QString place = placeText(failure->place);
        const QString problem = problemText(failure->problem);
        warn(tr("「%1」は読み込めませんでした。何も加えていません。\n%2")
                 .arg(shownPath(path),
                      place.isEmpty() ? problem : tr("%1：%2").arg(place, problem)));
        return false;
    }
    const auto& imported = std::get<practice::ImportedFile>(parsed);
    const practice::ImportResult result = store_.importSolves(imported.sessions);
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
    fillSessionBox();
    reloadSession();

    QStringList report;
    report << tr("「%1」から記録 %2 件を加えました（新しいセッション %3 個）。")
                  .arg(shownPath(path))
                  .arg(result.solvesAdded)
                  .arg(result.sessionsCreated);
    const int skipped = result.duplicatesSkipped + imported.duplicatesSkipped;
    if (skipped > 0) report << tr("すでにある記録と同じ %1 件は加えませんでした。").arg(skipped);
    if (imported.otherPuzzleRows > 0) {
        report << tr("2×2×2 でないパズルの %1 件は除きました。").arg(imported.otherPuzzleRows);
    }
    if (result.status == practice::WriteStatus::NotSaved) {
        report << tr(
            "練習の記録はファイルに保存できません。"
            "加えた記録はプログラムを終えると消えます。");
    }
    statusLabel_->setText(report.front());
    inform(report.join(QLatin1Char('\n')));
    return true;
}

void PracticeWindow::chooseExport() {
    const QString csTimer = tr("csTimer のバックアップ、全セッション (*.txt)");
    const QString twisty = tr("Twisty Timer のバックアップ、全セッション (*.csv)");
    const QString session = tr("csTimer のセッション CSV、このセッション (*.csv)");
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
    if (running_) return;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("読み込み"), QDir::homePath(),
        tr("csTimer・Twisty Timer のバックアップ (*.txt *.json *.csv)") + QStringLiteral(";;") +
            tr("すべてのファイル (*)"));
    if (path.isEmpty()) return;
    importFrom(path);
}

}  // namespace tekora
