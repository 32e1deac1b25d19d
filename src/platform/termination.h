#pragma once
// SIGTERM (a logout, `kill`) ends the program the way its close box does:
// the window closes, and its closing writes the settings. The signal handler
// only writes a byte into a pipe; the window is closed from the event loop,
// inside whatever wait is running, as a click on the close box would be.

class QWidget;

namespace tekora {

// Closes `window` when the process receives SIGTERM. Call once.
void closeOnTerminationSignal(QWidget& window);

}  // namespace tekora
