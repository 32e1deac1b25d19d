#include "challenge/challenge_attempt.h"

namespace tekora::challenge {

bool moveCounted(AppFlags& flags) {
    if (!flags.challengeActive) return false;
    saturatingIncrement(flags.challengeCount);
    return true;
}

void formulaEnded(AppFlags& flags) {
    if (flags.challengeActive && flags.challengeCount >= flags.challengeLimit) {
        flags.challengeSignal = ChallengeSignal::Judge;
    }
}

}  // namespace tekora::challenge
