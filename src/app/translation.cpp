#include "app/translation.h"

#include <QCoreApplication>
#include <QTranslator>

// The translation is a resource of this static library: registered by hand.
static void registerTranslationResource() {
    Q_INIT_RESOURCE(translations);
}

namespace tekora {

bool speaksEnglish(const QLocale& locale) {
    return locale.language() == QLocale::English;
}

QTranslator* installTranslation(QCoreApplication& app, const QLocale& locale) {
    if (!speaksEnglish(locale)) return nullptr;
    registerTranslationResource();
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/tekora222_en.qm")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace tekora
