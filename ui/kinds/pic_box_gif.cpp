#include "ui/kinds/pic_box_gif.h"

#include "image/decode/gif_decoder.h"

#include <utility>

namespace tessvane::ui {

OpenedGif openGif(ByteSpan bytes) {
    // One image and nothing after it: a still picture of the logical-screen size, the part of
    // the image that shows at its own place drawn at the top-left corner, from its rows.
    if (decode::DecodeResult<decode::GifRows> rows = decode::openGifRows(bytes, decode::GifPlacement::ownPosition);
        rows && rows->endsStream) {
        decode::DecodeResult<render::SizedPicture> still = render::SizedPicture::fromGifRows(std::move(rows).value());
        if (!still) {
            return {};  // a lone image that does not decode: nothing to show
        }
        return {.still = std::move(still).value()};
    }
    auto sequence = decode::GifFrameSequence::open(bytes);
    if (!sequence) {
        return {};  // the header or the global colour table cannot be read
    }
    auto first = sequence->nextImage();
    if (first) {
        if (sequence->atEndOfStream()) {
            // One image and nothing after it: a still picture of the logical-screen size,
            // the image at its top-left corner.
            return {.still = render::SizedPicture::fromDecoded(
                        decode::DecodedPicture{.kind = decode::PictureKind::gif,
                                               .width = sequence->screenWidth(),
                                               .height = sequence->screenHeight(),
                                               .pixels = std::move(first.value().pixels)})};
        }
    } else if (sequence->restarts() > 0 || sequence->atEndOfStream()) {
        // No image in the stream, a stream that cannot be read on, or a lone image that does
        // not decode: nothing to show.
        return {};
    }
    // More follows the first image (which may itself not have decoded): play from the start.
    sequence->restart();
    return {.sequence = std::move(sequence).value()};
}

}  // namespace tessvane::ui
