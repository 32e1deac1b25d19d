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
    // interpreter then builds no count captions and no history lines.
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
    // Caption of the main window's move count.
    virtual void showMoveCount(const std::string& caption) { (void)caption; }
    // The support window's moves entered so far.
    virtual void showSupportEntered(const std::string& entered) { (void)entered; }
    // Append one move to the challenge window's entered moves.
    virtual void appendChallengeEntry(const std::string& move) { (void)move; }
    // Hand one history line to the history window.
    virtual void listHistory(const std::string& line) { (void)line; }
};

// Shows nothing, and says so: a solve with these effects runs without building
// a single text per move.
class SilentEffects final : public InterpreterEffects {
  public:
    bool showsAnything() const override { return false; }
};

}  // namespace tekora
