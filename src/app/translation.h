#pragma once
// The English translation. The program's texts are Japanese in the code;
// when the user's locale speaks English the translation made from
// translations/tekora222_en.ts (carried inside the program) replaces them.
// Every other locale, the C locale included, keeps the Japanese texts. Names
// and contents of files are never translated.

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace tekora {

// Whether `locale` gets the English translation.
bool speaksEnglish(const QLocale& locale);

// Installs the English translation into `app` when `locale` speaks English;
// returns the installed translator (owned by `app`), or nullptr.
QTranslator* installTranslation(QCoreApplication& app, const QLocale& locale = QLocale());

}  // namespace tekora
