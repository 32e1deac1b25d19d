#pragma once
// What the formula interpreter shows: the main window implements this for
// real; tests and tools leave the defaults, which do nothing.

#include <string>
#include <string_view>

namespace tekora {

class InterpreterEffects {
  public:
    virtual ~InterpreterEffects() = default;

    // False for effects that show nothing at all (a headless solve's): the
    // interpreter then builds no history lines.
    virtual bool showsAnything() const { return true; }

    // Three frames of a quarter turn; a "2" is animated like a "+".
    virtual void animateMove(std::string_view letter, std::string_view modifier) {
        (void)letter;
        (void)modifier;
    }
    // Redraw the whole cube from the live stickers after a quarter turn.
    virtual void redraw() {}
    // Pause, letting the user act meanwhile.
    virtual void waitMs(int milliseconds) { (void)milliseconds; }
    // Hand one history line to the history window.
    virtual void listHistory(const std::string& line) { (void)line; }

    // What the interpreter carries out, for whoever keeps count of the user's
    // moves (the support mode's entry, the challenge's allowance). Reported
    // in quiet mode too.
    //
    // A move is about to be turned: `move` as the formula holds it, its
    // letter and its modifier.
    virtual void moveStarting(std::string_view move) { (void)move; }
    // The move has been turned, and counted in the turn record when
    // `counted`: it turned a face outside quiet mode, so it counts among the
    // user's turns.
    virtual void moveDone(std::string_view move, bool counted) {
        (void)move;
        (void)counted;
    }
    // A formula has run to its end (not an empty one, and not once the
    // program is ending); before its history line is listed.
    virtual void formulaEnded() {}
};

// Shows nothing, and says so: a solve with these effects runs without building
// a single text per move.
class SilentEffects final : public InterpreterEffects {
  public:
    bool showsAnything() const override { return false; }
};

}  // namespace tekora
