#pragma once

#include "ui/runtime/identifiers.h"

namespace tessvane::program {

// The one window of the program and its controls, as the template names them.
inline constexpr ui::WindowId kMainWindow = 0x52010001;
inline constexpr ui::ControlId kSmallPictureLabel = 0x16010021;  // 透明标签2
inline constexpr ui::ControlId kLargePictureLabel = 0x16010018;  // 透明标签1
inline constexpr ui::ControlId kFileDialog = 0x16010016;         // 通用对话框1
inline constexpr ui::ControlId kInstructionsLabel = 0x16010015;  // 标签1
inline constexpr ui::ControlId kGenerateButton = 0x16010014;     // 按钮2
inline constexpr ui::ControlId kMergeButton = 0x16010006;        // 按钮1
inline constexpr ui::ControlId kSmallPictureBox = 0x16010005;    // 图片框2
inline constexpr ui::ControlId kLargePictureBox = 0x16010004;    // 图片框1
inline constexpr ui::ControlId kCanvas = 0x16010003;             // 画板1

}  // namespace tessvane::program
