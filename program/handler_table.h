#pragma once

#include "ui/runtime/runtime.h"

namespace tessvane::program {

// The names the template binds the program's five handlers by.
namespace handler {
inline constexpr ui::HandlerName applyVisualStyle = "applyVisualStyle";
inline constexpr ui::HandlerName mergePictures = "mergePictures";
inline constexpr ui::HandlerName exportPicture = "exportPicture";
inline constexpr ui::HandlerName loadLargePicture = "loadLargePicture";
inline constexpr ui::HandlerName loadSmallPicture = "loadSmallPicture";
}  // namespace handler

// The program's five handlers, by the names the template binds; none for any other name.
[[nodiscard]] ui::EventHandler programHandler(ui::HandlerName name);

}  // namespace tessvane::program
