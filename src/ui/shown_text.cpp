#include "ui/shown_text.h"

#include <QCoreApplication>
#include <string>

namespace tekora {

QString shownText(const UserText& text, const char* context) {
    const std::string shown = text.shown([context](std::string_view source) {
        // Qt's translation looks texts up by a NUL-terminated source.
        const std::string key(source);
        return QCoreApplication::translate(context, key.c_str()).toStdString();
    });
    return QString::fromStdString(shown);
}

}  // namespace tekora
