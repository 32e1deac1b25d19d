#pragma once
// The move pictures of the main window at their size on an unscaled screen,
// rendered once at build time by the same renderer (renderMovePicture) and
// carried as resources: a start-up then neither renders them nor loads the
// bold face of their captions. Any other size is rendered when needed.

#include <QImage>
#include <QSize>
#include <string_view>

namespace tekora::pictures {

// The built picture of `move` at exactly `size` pixels, or a null image when
// none was built at that size.
QImage builtMovePicture(std::string_view move, QSize size);

}  // namespace tekora::pictures
