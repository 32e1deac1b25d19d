#pragma once
// One challenge session: the player's level, the problem posed, and the
// player's turns on it counted against its allowance, kept up to date from the
// interpreter's reports by the challenge mode. The run and the challenge
// window share it: the window's buttons and chooser signal the waiting run
// through it.

#include <string_view>

#include "model/interpreter_effects.h"

namespace tekora {

// What the player asked of the waiting run.
enum class ChallengeSignal {
    None,
    Judge,  // "判定する", or the allowance used up
    Retry,  // "やり直す", another problem chosen, or the level reset
};

namespace challenge {

struct Session {
    int level = 0;        // problems solved so far (kMasterLevel: all); kept in the settings
    int problem = 0;      // index of the problem posed (kMasterLevel: none is left)
    bool active = false;  // a challenge runs: the player's turns count
    int count = 0;        // the player's face turns on the problem; saturates
    int limit = 0;        // the problem's allowance
    ChallengeSignal signal = ChallengeSignal::None;

    // A counted move (a face turn outside quiet mode): one more of the
    // player's turns while a challenge is active. True when it counted.
    bool moveCounted();
    // A formula has run to its end: once the allowance is used up, the run
    // is asked to judge.
    void formulaEnded();
};

// Effects that count the player's turns and show nothing.
class CountingEffects final : public InterpreterEffects {
  public:
    explicit CountingEffects(Session& session) : session_(session) {}

    bool showsAnything() const override { return false; }
    void moveDone(std::string_view move, bool counted) override {
        (void)move;
        if (counted) session_.moveCounted();
    }
    void formulaEnded() override { session_.formulaEnded(); }

  private:
    Session& session_;
};

}  // namespace challenge
}  // namespace tekora
