/*
 * Counts the player's turns while a challenge is active and signals a judgement once the allowance
 * is used up.
 */
#include "challenge/challenge_attempt.h"

#include <limits>

namespace tekora::challenge {

bool Session::moveCounted() {
    if (!active) return false;
    if (count < std::numeric_limits<int>::max()) ++count;
    return true;
}

void Session::formulaEnded() {
    if (active && count >= limit) signal = ChallengeSignal::Judge;
}

}  // namespace tekora::challenge
