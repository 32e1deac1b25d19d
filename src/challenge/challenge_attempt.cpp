#include "challenge/challenge_attempt.h"

#include "model/turn_record.h"

namespace tekora::challenge {

bool Session::moveCounted() {
    if (!active) return false;
    saturatingIncrement(count);
    return true;
}

void Session::formulaEnded() {
    if (active && count >= limit) signal = ChallengeSignal::Judge;
}

}  // namespace tekora::challenge
