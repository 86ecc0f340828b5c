/*
 * Describes the program's one window as constant data: a record per control giving its kind,
 * parent, place, size and visible or tab-stop flags, with arrays of stored properties and of event
 * bindings that name handlers by the names programHandler resolves. mainWindowTemplate hands out
 * the whole table for start-up to build the window from. The sizes agree with the rest of the
 * program: the large box and the canvas are both 100 × 100, as the export and the merge expect,
 * and the small box matches the small picture's 30 × 45 place.
 */
#include "program/main_window_template.h"

#include "platform/colours.h"
#include "program/handler_table.h"
#include "program/main_window_ids.h"
#include "ui/kinds/control_kinds.h"

namespace tessvane::program {
namespace {

using namespace ui;
using namespace ui::control_flag;

// One face colour from the platform, shared by the instructions label and both picture boxes so
// they sit on the same background.
constexpr Colour kFace = platform::kFaceColourValue;

// Window creation runs applyVisualStyle, the window's only event binding.
constexpr EventBinding kWindowEvents[] = {{kWindowCreated, handler::applyVisualStyle}};
// Every window property is given explicitly, empty ones included; the window has no maximize or
// minimize box and Esc closes it.
constexpr StoredProperty kWindowProperties[] = {
    stored(window::caption, "Tessvane"),
    stored(window::borderStyle, 2),
    stored(window::backColor, 0x00FFFFFF),
    stored(window::backgroundPicture),
    stored(window::backgroundPictureMode, BackgroundPictureMode::stretch),
    stored(window::backgroundMusic),
    stored(window::musicPlayMode, 0),
    stored(window::controlBox, true),
    stored(window::maximizeBox, false),
    stored(window::minimizeBox, false),
    stored(window::startPosition, StartPosition::centred),
    stored(window::movable, true),
    stored(window::icon),
    stored(window::enterMovesFocus, false),
    stored(window::escCloses, true),
    stored(window::f1OpensHelp, false),
    stored(window::helpFile, ""),
    stored(window::helpContext, 0),
    stored(window::showInTaskbar, true),
    stored(window::dragAnywhere, false),
    stored(window::shape, 0),
    stored(window::alwaysOnTop, false),
    stored(window::keepTitleActive, false),
    stored(window::className, ""),
};

// Double-clicking the small label loads the small box; the label, a child of that box at 32 × 48,
// spans the whole 30 × 45 box, so a double-click anywhere on the box lands on it.
constexpr EventBinding kSmallLabelEvents[] = {{common_event::doubleClicked, handler::loadSmallPicture}};
constexpr StoredProperty kSmallLabelProperties[] = {
    stored(translabel::text, "双击"),
    stored(translabel::effect, LabelEffect::plain),
    stored(translabel::font, ""),
    stored(translabel::textColor, 0x00000000),
    stored(translabel::alignment, Alignment::centre),
    stored(translabel::wordWrap, false),
    stored(translabel::verticalAlignment, VerticalAlignment::middle),
};

// The large label fills its 100 × 100 box exactly, which is why the accessible press aims at the
// box's middle.
constexpr EventBinding kLargeLabelEvents[] = {{common_event::doubleClicked, handler::loadLargePicture}};
constexpr StoredProperty kLargeLabelProperties[] = {
    stored(translabel::text, "双击我加入"),
    stored(translabel::effect, LabelEffect::plain),
    stored(translabel::font, ""),
    stored(translabel::textColor, 0x00000000),
    stored(translabel::alignment, Alignment::centre),
    stored(translabel::wordWrap, false),
    stored(translabel::verticalAlignment, VerticalAlignment::middle),
};

// The usage text wraps inside the 496 × 136 label that sits below the buttons.
constexpr StoredProperty kInstructionsProperties[] = {
    stored(label::text, kInstructionsText),
    stored(label::effect, LabelEffect::plain),
    stored(label::border, BorderStyle::none),
    stored(label::gradientFrameWidth, 8),
    stored(label::gradientFrameColor1, 0x00808080),
    stored(label::gradientFrameColor2, 0x00FFFFFF),
    stored(label::gradientFrameColor3, 0x00808080),
    stored(label::font, ""),
    stored(label::textColor, 0x00FF0090),
    stored(label::backColor, kFace),
    stored(label::backgroundPicture),
    stored(label::backgroundPictureMode, BackgroundPictureMode::stretch),
    stored(label::backgroundGradientMode, GradientMode::none),
    stored(label::backgroundGradientColor1, 0x00808080),
    stored(label::backgroundGradientColor2, 0x00FFFFFF),
    stored(label::backgroundGradientColor3, 0x00808080),
    stored(label::alignment, Alignment::left),
    stored(label::wordWrap, true),
    stored(label::verticalAlignment, VerticalAlignment::middle),
};

// The generate button ("生成") exports the canvas as a picture file.
constexpr EventBinding kGenerateEvents[] = {{button::kClicked, handler::exportPicture}};
constexpr StoredProperty kGenerateProperties[] = {
    stored(button::picture),
    stored(button::isDefaultButton, false),
    stored(button::text, "生成"),
    stored(button::alignment, Alignment::centre),
    stored(button::verticalAlignment, VerticalAlignment::middle),
    stored(button::font, ""),
};

// The merge button ("合并") draws both boxes' pictures onto the canvas.
constexpr EventBinding kMergeEvents[] = {{button::kClicked, handler::mergePictures}};
constexpr StoredProperty kMergeProperties[] = {
    stored(button::picture),
    stored(button::isDefaultButton, false),
    stored(button::text, "合并"),
    stored(button::alignment, Alignment::centre),
    stored(button::verticalAlignment, VerticalAlignment::middle),
    stored(button::font, ""),
};

// The small box starts with a built-in bitmap from the Qt resources, so a merge has a small
// picture before the user chooses one.
constexpr StoredProperty kSmallBoxProperties[] = {
    stored(picbox::border, BorderStyle::none),
    stored(picbox::backColor, kFace),
    stored(picbox::picture, ":/assets/built_in_picture.bmp"),
    stored(picbox::displayMode, DisplayMode::stretch),
    stored(picbox::playAnimation, true),
    stored(picbox::dataSource, ""),
    stored(picbox::dataField, ""),
};

// The large box starts with no picture; the dialog or a drop gives it one.
constexpr StoredProperty kLargeBoxProperties[] = {
    stored(picbox::border, BorderStyle::none),
    stored(picbox::backColor, kFace),
    stored(picbox::picture),
    stored(picbox::displayMode, DisplayMode::stretch),
    stored(picbox::playAnimation, true),
    stored(picbox::dataSource, ""),
    stored(picbox::dataField, ""),
};

// Children need not follow their parents here: both labels name their boxes as parent though the
// boxes come later in the list. The dialog record has no visible flag, events or stored
// properties.
constexpr ControlRecord kRecords[] = {
    {.id = kMainWindow,
     .kind = window::kind,
     .name = "",
     .parent = 0,
     .left = 50,
     .top = 50,
     .width = 512,
     .height = 393,
     .flags = visible,
     .events = kWindowEvents,
     .properties = kWindowProperties},
    {.id = kSmallPictureLabel,
     .kind = translabel::kind,
     .name = "透明标签2",
     .parent = kSmallPictureBox,
     .left = 0,
     .top = 0,
     .width = 32,
     .height = 48,
     .flags = visible,
     .events = kSmallLabelEvents,
     .properties = kSmallLabelProperties},
    {.id = kLargePictureLabel,
     .kind = translabel::kind,
     .name = "透明标签1",
     .parent = kLargePictureBox,
     .left = 0,
     .top = 0,
     .width = 100,
     .height = 100,
     .flags = visible,
     .events = kLargeLabelEvents,
     .properties = kLargeLabelProperties},
    {.id = kFileDialog,
     .kind = commondlg::kind,
     .name = "通用对话框1",
     .parent = 0,
     .left = 232,
     .top = 136,
     .width = 24,
     .height = 24,
     .flags = 0},
    {.id = kInstructionsLabel,
     .kind = label::kind,
     .name = "标签1",
     .parent = 0,
     .left = 8,
     .top = 216,
     .width = 496,
     .height = 136,
     .flags = visible,
     .properties = kInstructionsProperties},
    {.id = kGenerateButton,
     .kind = button::kind,
     .name = "按钮2",
     .parent = 0,
     .left = 376,
     .top = 168,
     .width = 112,
     .height = 40,
     .flags = visible | tabStop,
     .events = kGenerateEvents,
     .properties = kGenerateProperties},
    {.id = kMergeButton,
     .kind = button::kind,
     .name = "按钮1",
     .parent = 0,
     .left = 40,
     .top = 168,
     .width = 104,
     .height = 40,
     .flags = visible | tabStop,
     .events = kMergeEvents,
     .properties = kMergeProperties},
    {.id = kSmallPictureBox,
     .kind = picbox::kind,
     .name = "图片框2",
     .parent = 0,
     .left = 240,
     .top = 48,
     .width = 30,
     .height = 45,
     .flags = visible,
     .properties = kSmallBoxProperties},
    {.id = kLargePictureBox,
     .kind = picbox::kind,
     .name = "图片框1",
     .parent = 0,
     .left = 40,
     .top = 24,
     .width = 100,
     .height = 100,
     .flags = visible,
     .properties = kLargeBoxProperties},
    {.id = kCanvas,
     .kind = drawpanel::kind,
     .name = "画板1",
     .parent = 0,
     .left = 376,
     .top = 24,
     .width = 100,
     .height = 100,
     .flags = visible},
};

// The template holds the record array, a static constant, so it lives for the whole run.
constexpr WindowTemplate kMainWindowTemplate{kRecords};

}  // namespace

// Returns a reference to one constant object that outlives every caller.
const ui::WindowTemplate& mainWindowTemplate() { return kMainWindowTemplate; }

}  // namespace tessvane::program
