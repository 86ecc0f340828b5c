#pragma once

#include "image/decode/decoded_picture.h"
#include "image/render/sized_picture.h"
#include "platform/stretch.h"

#include <QColor>
#include <QPainter>
#include <QRect>

namespace tessvane::render {

// A drawing surface as a picture meets it: where to draw, the two colours a two-colour
// picture takes, and how stretching is done.
struct DrawSurface {
    QPainter& painter;
    QColor foreground = Qt::white;
    QColor background = Qt::black;
    StretchQuality quality = StretchQuality::smooth;
};

// Draws the picture into rect on the surface; a width or height of -1 stands for the natural
// one. Icons and cursors are drawn through their mask, everything else is an opaque copy of
// its whole natural area stretched to exactly the rectangle (a GIF's first image into the part
// of it that the image covers on its logical screen). The pixels are resampled straight from
// the decoded ones, and only those that land on the surface are made: no image of the
// picture's natural size is built. Nothing is drawn when the picture's pixels cannot be drawn.
void drawPicture(const decode::DecodedPicture& picture, DrawSurface& surface, QRect rect);

// The same for a picture decoded for the size it is drawn at: a JPEG is decoded for the
// rectangle's size, and nothing is drawn when its pixels do not decode.
void drawPicture(const SizedPicture& picture, DrawSurface& surface, QRect rect);

}  // namespace tessvane::render
