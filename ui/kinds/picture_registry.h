#pragma once

#include "base/byte_buffer.h"
#include "image/render/sized_picture.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace tessvane::ui {

// Names one decoded picture held by the registry; 0 names none.
using PictureHandle = std::uint32_t;
inline constexpr PictureHandle kNoPicture = 0;

// The pictures held for drawing on the canvas, owned here until released, each made ready to
// be decoded for the size it is drawn at. Used on the user-interface thread only.
class PictureRegistry {
public:
    // Takes the picture and the bytes it reads from over and gives its handle, never 0. Each
    // picture is moved in, so the same picture can never be present twice. The bytes move
    // with their storage, so a picture that views them goes on viewing them here.
    [[nodiscard]] PictureHandle registerPicture(ByteBuffer bytes, render::SizedPicture picture);

    // Whether handle names a picture held here; 0 never does.
    [[nodiscard]] bool contains(PictureHandle handle) const noexcept;

    // The picture handle names, or null.
    [[nodiscard]] const render::SizedPicture* find(PictureHandle handle) const noexcept;

    // Frees the picture with all its pixels; a handle not held here is ignored.
    void release(PictureHandle handle) noexcept;

    // Frees every picture still held.
    void releaseAll() noexcept;

    [[nodiscard]] std::size_t size() const noexcept { return m_pictures.size(); }

private:
    struct Held {
        ByteBuffer bytes;
        render::SizedPicture picture;
    };
    std::map<PictureHandle, Held> m_pictures;
    PictureHandle m_lastHandle = kNoPicture;
};

// The one registry of the process.
[[nodiscard]] PictureRegistry& pictureRegistry();

}  // namespace tessvane::ui
