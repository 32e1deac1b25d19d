#pragma once
// The face every window sets on its texts.

#include <QFont>
#include <QString>

namespace tekora {

inline QFont japaneseFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSizeF(points);
    if (bold) font.setBold(true);
    return font;
}

}  // namespace tekora
