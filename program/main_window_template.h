#pragma once

#include "ui/runtime/template_format.h"

#include <string_view>

namespace tessvane::program {

// The program's one window.
[[nodiscard]] const ui::WindowTemplate& mainWindowTemplate();

// The text of the instructions label.
inline constexpr std::string_view kInstructionsText =
    "\r\n使用说明：\r\n\r\n1.本软件不支持PNG格式图片的预览和合成,所以生成的图片会有白边,"
    "如果嫌不好看请使用2张背景一样的图片进行合成\r\n\r\n2.合成前请裁好图片大小,大图是100*100px,"
    "小图是30*45px\r\n\r\n3.直接双击图标加入合成的图片,然后点合并,再点生成就会在目录中生成你要的图片了";

}  // namespace tessvane::program
