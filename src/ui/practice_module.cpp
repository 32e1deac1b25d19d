// The practice as a module the program loads when "練習" or "ケース練習" is
// first chosen (see practice_host.h).

#include <QtGlobal>

#include "ui/practice_features.h"

extern "C" Q_DECL_EXPORT tekora::PracticeFeature* tekoraMakePracticeFeature(
    tekora::PracticeHost& host) {
    return tekora::linkedPracticeFeatures(host);
}
