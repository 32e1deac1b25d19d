#pragma once
// The picture of a case of the case trainer, drawn by the program itself: the
// top face from above, with the top layer's stickers on the four sides around
// it, the way learners' case sheets show them.

#include <QImage>

#include "cases/case_sets.h"

namespace tekora::pictures {

// A square picture `pixels` wide; the back of the cube at the top.
QImage renderCasePicture(const cases::TopView& view, int pixels);

}  // namespace tekora::pictures
