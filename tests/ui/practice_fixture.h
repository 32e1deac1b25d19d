#pragma once
// The practice linked into a test program instead of loaded from its module,
// and reached behind the main window's entry to it.

#include "ui/main_window.h"
#include "ui/practice_entry.h"
#include "ui/practice_features.h"

namespace tekora::testing {

// The practice of `main`, loaded now from what the test program links.
inline PracticeFeatures& linkedPractice(MainWindow& main) {
    usePracticeFeatureMaker(&linkedPracticeFeatures);
    PracticeFeature* feature = main.practice().load();
    if (feature == nullptr) std::abort();
    return static_cast<PracticeFeatures&>(*feature);
}

}  // namespace tekora::testing
