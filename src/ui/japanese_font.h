#pragma once
// The face every window sets on its texts.

#include <QFont>
#include <QString>

namespace tekora {

inline QFont japaneseFont(double points) {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSizeF(points);
    return font;
}

}  // namespace tekora
