// The program: the application and its main window, which runs the start-up
// in its constructor and ends the program when it closes (SIGTERM closes it
// too, like its close box, which works even while a message is open).

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/translation.h"
#include "app/working_folder.h"
#include "platform/close_box.h"
#include "platform/termination.h"
#include "ui/main_window.h"
#include "ui/practice_entry.h"

namespace {

// An installed copy works in the user's data folder (working_folder.h). True
// when it may start; when no folder of its own can be made the user is told
// why, and it does not start: its files would land wherever it was started.
bool enterWorkingFolder() {
    const auto installed = tekora::installedDataFolder(QApplication::applicationDirPath());
    if (!installed) return true;
    const QStringList candidates = tekora::userDataFolderCandidates();
    const std::optional<QString> folder = tekora::prepareWorkingFolder(*installed, candidates);
    if (folder && QDir::setCurrent(*folder)) return true;
    const QString tried = candidates.isEmpty() ? QCoreApplication::translate(
                                                     "tekora::WorkingFolder",
                                                     "（HOME も XDG_DATA_HOME も決まっていません）")
                                               : candidates.join(QStringLiteral("\r\n"));
    const QString message =
        QCoreApplication::translate("tekora::WorkingFolder",
                                    "ファイルを置くフォルダーを作れないため、起動できません。\r\n"
                                    "次のフォルダーのどれかを作れるようにしてください。\r\n%1")
            .arg(tried);
    std::fprintf(
        stderr, "tekora222: %s\n",
        qPrintable(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
    QMessageBox::critical(nullptr, QStringLiteral("Tekora222"), message);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tekora::installTranslation(app);
    if (!enterWorkingFolder()) return 1;
    tekora::MainWindow window;
    // TEKORA_PRACTICE_SEED=N makes the practice's scrambles the series of
    // seed N, the one "tekora222-solve --scramble 5 --seed N" prints, and the
    // case trainer's draws a series of their own: a series can be gone through
    // again, and the end-to-end tests know what comes.
    if (const char* seed = std::getenv("TEKORA_PRACTICE_SEED")) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(seed, &end, 10);
        if (*seed != '\0' && *end == '\0') window.practice().setSeed(value);
    }
    tekora::closeOnTerminationSignal(window);
    tekora::closeBoxWorksWhileBlocked(window);
    window.show();
    return app.exec();
}
