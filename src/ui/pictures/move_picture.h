#pragma once
// Pictures of single moves, drawn by the program itself: the arrow pictures
// and rotation pictures of the main window and the move pictures of the
// support window. A face turn shows a small cube with the turning layer lifted
// out and a curved arrow round it; a whole-cube rotation shows the cube with a
// black arrow round its axis. The move's name stands above the cube; half
// turns also read "180°".
//
// The renderer has no window of its own, so a tool can render a picture to a
// file as well as a window to a label.

#include <QImage>
#include <QSize>
#include <QString>
#include <string_view>

namespace tekora::pictures {

// The picture of `move` ("R+", "U-", "X2", ...) at `size` device pixels.
// A move whose letter is none of U D F B R L X Y Z gives a plain stand-in
// that shows only the text.
QImage renderMovePicture(std::string_view move, QSize size);

// Renders and writes the picture; the format follows the file name's
// extension (".bmp", ".png"). Returns whether the file was written.
bool saveMovePicture(std::string_view move, QSize size, const QString& path);

}  // namespace tekora::pictures
