#pragma once
// The core's texts as the windows show them: through Qt's translation, in the
// context of the core module they come from. tools/update-translations.sh
// lists the core's texts in these contexts; without a translation (the C
// locale, Japanese) a text is shown exactly as the core makes it.

#include <QString>
#include <string_view>

#include "model/user_text.h"

namespace tekora {

// The solving methods, the solvability notices and the guided solve.
inline constexpr char kSolverContext[] = "tekora::solver";
// The challenge problems and the challenge run's notices.
inline constexpr char kChallengeContext[] = "tekora::challenge";
// The practice's own texts: why a typed time was refused.
inline constexpr char kPracticeContext[] = "tekora::practice";

// `text` translated in `context`, its parts filled in; line breaks as the
// core writes them (CR LF).
QString shownText(const UserText& text, const char* context);

// A text of the challenge's tables or notices, as the challenge shows it.
inline QString challengeText(const UserText& text) {
    return shownText(text, kChallengeContext);
}

}  // namespace tekora
