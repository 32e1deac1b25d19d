#pragma once
// Whether the program is ending. Closing the main window starts the ending:
// from then on every wait returns at once, no further move runs and no dialog
// opens. The application's flags hold the one Ending of a run; a test that
// makes its own window makes its own Ending with it, so a test that closes its
// window leaves every other test's waits working.

namespace tekora {

class Ending {
  public:
    // For good: an ending cannot be called off.
    void start() { started_ = true; }
    bool started() const { return started_; }

  private:
    bool started_ = false;
};

}  // namespace tekora
