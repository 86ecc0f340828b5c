#pragma once

#include "base/byte_buffer.h"
#include "image/decode/gif_frame_sequence.h"
#include "image/render/sized_picture.h"

#include <optional>

namespace tessvane::ui {

// A GIF as a box shows it: a still picture, an animation to play from the start, or nothing.
struct OpenedGif {
    std::optional<render::SizedPicture> still;
    std::optional<decode::GifFrameSequence> sequence;
};

[[nodiscard]] OpenedGif openGif(ByteSpan bytes);

}  // namespace tessvane::ui
