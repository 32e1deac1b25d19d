#pragma once
// The one place where the program processes window events from inside a
// running handler. A wait sleeps in a nested QEventLoop: handlers triggered
// meanwhile run inside it, and the waiting code resumes where it stopped once
// they have returned. Nothing here polls or spins.

#include <functional>

namespace tekora {

// Returns after at least `milliseconds`, having processed the events that
// arrived meanwhile. With milliseconds <= 0, or once the program is ending, it
// returns at once without processing anything.
void WaitMs(int milliseconds);

// Sleeps, processing events, until done() is true or the program is ending.
// done() is checked first and then each time the event queue has been worked
// off, so a flag set by any handler ends the wait.
void WaitUntil(const std::function<bool()>& done);

// The main window is closing: every running wait returns at once, and every
// later wait returns immediately.
void EndAllWaits();
bool WaitsEnding();

}  // namespace tekora
