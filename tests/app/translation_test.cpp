// The English translation: loaded for an English locale only; then the
// windows' texts read in English, otherwise exactly as written.

#include "app/translation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "ui/qstring_print.h"

namespace tekora {
namespace {

struct LocaleCase {
    const char* name;
    bool english;
};

const LocaleCase kLocales[] = {
    {"en_US", true},  {"en_GB", true},  {"en", true},     {"C", false},
    {"ja_JP", false}, {"de_DE", false}, {"zh_CN", false},
};

// A text of each window and of the solve, with its English.
struct Text {
    const char* context;
    const char* japanese;
    const char* english;
};

const Text kTexts[] = {
    {"tekora::MainWindow", "手動モード", "Manual mode"},
    {"tekora::MainWindow", "１手戻す", "Undo"},
    {"tekora::MainWindow", "終了(&Q)", "&Quit"},
    {"tekora::HistoryWindow", "履歴クリア", "Clear"},
    {"tekora::MessageDialog", "OK", "OK"},
    {"tekora::SaveLoadActions", "保存された状態がありません。", "There is no saved state."},
    {"tekora::KeyboardTurning", "キー: %1", "Key: %1"},
    {"tekora::solver", "すべての面が完成しました。", "All faces are complete."},
};

TEST(Translation, LoadedForEnglishLocalesOnly) {
    for (const LocaleCase& c : kLocales) {
        SCOPED_TRACE(c.name);
        const QLocale locale(QString::fromLatin1(c.name));
        EXPECT_EQ(speaksEnglish(locale), c.english);
        QTranslator* translator = installTranslation(*QCoreApplication::instance(), locale);
        EXPECT_EQ(translator != nullptr, c.english);
        for (const Text& t : kTexts) {
            const QString seen = QCoreApplication::translate(t.context, t.japanese);
            EXPECT_EQ(seen, QString::fromUtf8(c.english ? t.english : t.japanese)) << t.japanese;
        }
        delete translator;  // uninstalls it
    }
}

}  // namespace
}  // namespace tekora
