#pragma once
// The main window's close box ends the program at any moment, also while a
// message or another modal window is open. Qt drops a window manager's close
// request for a window that a modal window blocks; on X11 the request is
// caught before that and the window is closed from the event loop, as
// "終了(&Q)" would close it. Its closing then closes whatever is open.

class QWidget;

namespace tekora {

// Lets the close box of `window` close it while a modal window is open. Does
// nothing where the program does not run on X11. Call once, after the
// QApplication exists.
void closeBoxWorksWhileBlocked(QWidget& window);

}  // namespace tekora
