/*
 * Describes the program's main window as constant data in the shape loadTemplate takes: ten
 * ControlRecords with the window first, each pointing at static arrays of event bindings and of
 * stored property values built by the value helpers. Only mainWindowTemplate is visible outside
 * this file; every table sits in an anonymous namespace and is constant-initialised.
 */
#include "ui/window_template.h"

#include "platform/colours.h"
#include "ui/property_tables.h"

namespace tessvane::ui {
namespace {

using namespace control_flag;

// The one background colour shared by the instructions label and both picture boxes, taken from
// the platform's face colour.
constexpr Colour kFace = platform::kFaceColourValue;

// The window's only binding runs applyVisualStyle on its created event; a name with no routine in
// the handler table makes loadTemplate return false.
constexpr EventBinding kWindowEvents[] = {{kWindowCreated, HandlerName::applyVisualStyle}};
// The empty bytesValue entries leave the window with no background picture, music or icon. Of the
// three title-bar boxes only the control box is on, and escCloses is true.
constexpr StoredProperty kWindowProperties[] = {
    {window_property::caption, textValue("Tessvane")},
    {window_property::borderStyle, integerValue(2)},
    {window_property::backColor, colourValue(0x00FFFFFF)},
    {window_property::backgroundPicture, bytesValue()},
    {window_property::backgroundPictureMode, integerValue(1)},
    {window_property::backgroundMusic, bytesValue()},
    {window_property::musicPlayMode, integerValue(0)},
    {window_property::controlBox, booleanValue(true)},
    {window_property::maximizeBox, booleanValue(false)},
    {window_property::minimizeBox, booleanValue(false)},
    {window_property::startPosition, enumValue(StartPosition::centred)},
    {window_property::movable, booleanValue(true)},
    {window_property::icon, bytesValue()},
    {window_property::enterMovesFocus, booleanValue(false)},
    {window_property::escCloses, booleanValue(true)},
    {window_property::f1OpensHelp, booleanValue(false)},
    {window_property::helpFile, textValue("")},
    {window_property::helpContext, integerValue(0)},
    {window_property::showInTaskbar, booleanValue(true)},
    {window_property::dragAnywhere, booleanValue(false)},
    {window_property::shape, integerValue(0)},
    {window_property::alwaysOnTop, booleanValue(false)},
    {window_property::keepTitleActive, booleanValue(false)},
    {window_property::className, textValue("")},
};

// Double-clicking the small label runs loadSmallPicture. This is a common event, so the handler's
// EventResult also decides whether the label itself sees the double-click.
constexpr EventBinding kSmallLabelEvents[] = {{common_event::doubleClicked, HandlerName::loadSmallPicture}};
// The two transparent-label tables differ only in their text; both centre it both ways without
// wrapping.
constexpr StoredProperty kSmallLabelProperties[] = {
    {translabel_property::text, textValue("双击")},
    {translabel_property::effect, enumValue(LabelEffect::plain)},
    {translabel_property::font, textValue("")},
    {translabel_property::textColor, colourValue(0x00000000)},
    {translabel_property::alignment, enumValue(Alignment::centre)},
    {translabel_property::wordWrap, booleanValue(false)},
    {translabel_property::verticalAlignment, enumValue(VerticalAlignment::middle)},
};

// Same double-click binding for the large label. Its record places it at 0,0 with 100 by 100
// inside a 100 by 100 picture box, so the label spans the whole box.
constexpr EventBinding kLargeLabelEvents[] = {{common_event::doubleClicked, HandlerName::loadLargePicture}};
constexpr StoredProperty kLargeLabelProperties[] = {
    {translabel_property::text, textValue("双击我加入")},
    {translabel_property::effect, enumValue(LabelEffect::plain)},
    {translabel_property::font, textValue("")},
    {translabel_property::textColor, colourValue(0x00000000)},
    {translabel_property::alignment, enumValue(Alignment::centre)},
    {translabel_property::wordWrap, booleanValue(false)},
    {translabel_property::verticalAlignment, enumValue(VerticalAlignment::middle)},
};

// With wordWrap on and left alignment, the text from kInstructionsText breaks into lines within
// the label's 496 by 136 area.
constexpr StoredProperty kInstructionsProperties[] = {
    {label_property::text, textValue(kInstructionsText)},
    {label_property::effect, enumValue(LabelEffect::plain)},
    {label_property::border, enumValue(BorderStyle::none)},
    {label_property::gradientFrameWidth, integerValue(8)},
    {label_property::gradientFrameColour1, colourValue(0x00808080)},
    {label_property::gradientFrameColour2, colourValue(0x00FFFFFF)},
    {label_property::gradientFrameColour3, colourValue(0x00808080)},
    {label_property::font, textValue("")},
    {label_property::textColor, colourValue(0x00FF0090)},
    {label_property::backColor, colourValue(kFace)},
    {label_property::backgroundPicture, bytesValue()},
    {label_property::backgroundPictureMode, integerValue(1)},
    {label_property::backgroundGradientMode, enumValue(GradientMode::none)},
    {label_property::backgroundGradientColour1, colourValue(0x00808080)},
    {label_property::backgroundGradientColour2, colourValue(0x00FFFFFF)},
    {label_property::backgroundGradientColour3, colourValue(0x00808080)},
    {label_property::alignment, enumValue(Alignment::left)},
    {label_property::wordWrap, booleanValue(true)},
    {label_property::verticalAlignment, enumValue(VerticalAlignment::middle)},
};

// Both buttons bind kButtonClicked, a button event rather than one of common_event's. Their
// records put them at y 168 with height 40, ending at 208. That is below the picture boxes and
// canvas, which end at y 124 (24 + 100), and 8 pixels above the instructions label at y 216.
constexpr EventBinding kGenerateEvents[] = {{kButtonClicked, HandlerName::exportPicture}};
constexpr StoredProperty kGenerateProperties[] = {
    {button_property::picture, bytesValue()},
    {button_property::isDefaultButton, booleanValue(false)},
    {button_property::text, textValue("生成")},
    {button_property::alignment, enumValue(Alignment::centre)},
    {button_property::verticalAlignment, enumValue(VerticalAlignment::middle)},
    {button_property::font, textValue("")},
};

constexpr EventBinding kMergeEvents[] = {{kButtonClicked, HandlerName::mergePictures}};
constexpr StoredProperty kMergeProperties[] = {
    {button_property::picture, bytesValue()},
    {button_property::isDefaultButton, booleanValue(false)},
    {button_property::text, textValue("合并")},
    {button_property::alignment, enumValue(Alignment::centre)},
    {button_property::verticalAlignment, enumValue(VerticalAlignment::middle)},
    {button_property::font, textValue("")},
};

// The small box starts with the bytes of a built-in bitmap resource, stretched to its 30 by 45
// size; the large box's table stores empty bytes, so it starts with no picture.
constexpr StoredProperty kSmallBoxProperties[] = {
    {picbox_property::border, enumValue(BorderStyle::none)},
    {picbox_property::backColor, colourValue(kFace)},
    {picbox_property::picture, bytesValue(":/assets/built_in_picture.bmp")},
    {picbox_property::displayMode, enumValue(DisplayMode::stretch)},
    {picbox_property::playAnimation, booleanValue(true)},
    {picbox_property::dataSource, textValue("")},
    {picbox_property::dataField, textValue("")},
};

constexpr StoredProperty kLargeBoxProperties[] = {
    {picbox_property::border, enumValue(BorderStyle::none)},
    {picbox_property::backColor, colourValue(kFace)},
    {picbox_property::picture, bytesValue()},
    {picbox_property::displayMode, enumValue(DisplayMode::stretch)},
    {picbox_property::playAnimation, booleanValue(true)},
    {picbox_property::dataSource, textValue("")},
    {picbox_property::dataField, textValue("")},
};

// Record 0 must be the window, because loadTemplate refuses a template whose first record is not
// of a top-level kind. The other records are not ordered by parenthood: both transparent labels
// name picture boxes that come later in the array as their parents. No record sets mousePointer or
// tag, so every control shows the arrow pointer, and only the two buttons carry tabStop.
constexpr ControlRecord kRecords[] = {
    {.id = kMainWindow,
     .kind = ControlKind::window,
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
     .kind = ControlKind::transLabel,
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
     .kind = ControlKind::transLabel,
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
     .kind = ControlKind::commonDlg,
     .name = "通用对话框1",
     .parent = 0,
     .left = 232,
     .top = 136,
     .width = 24,
     .height = 24,
     .flags = 0},
    {.id = kInstructionsLabel,
     .kind = ControlKind::label,
     .name = "标签1",
     .parent = 0,
     .left = 8,
     .top = 216,
     .width = 496,
     .height = 136,
     .flags = visible,
     .properties = kInstructionsProperties},
    {.id = kGenerateButton,
     .kind = ControlKind::button,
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
     .kind = ControlKind::button,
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
     .kind = ControlKind::picBox,
     .name = "图片框2",
     .parent = 0,
     .left = 240,
     .top = 48,
     .width = 30,
     .height = 45,
     .flags = visible,
     .properties = kSmallBoxProperties},
    {.id = kLargePictureBox,
     .kind = ControlKind::picBox,
     .name = "图片框1",
     .parent = 0,
     .left = 40,
     .top = 24,
     .width = 100,
     .height = 100,
     .flags = visible,
     .properties = kLargeBoxProperties},
    {.id = kCanvas,
     .kind = ControlKind::drawPanel,
     .name = "画板1",
     .parent = 0,
     .left = 376,
     .top = 24,
     .width = 100,
     .height = 100,
     .flags = visible},
};

// Spans all ten records. The common dialog's flags are 0, so it is neither visible nor a tab stop.
// It and the canvas carry no bindings and no stored properties.
constexpr WindowTemplate kMainWindowTemplate{kRecords};

}  // namespace

// Returns the single static template; its spans point into static arrays, so the reference and
// every span stay valid for the whole run.
const WindowTemplate& mainWindowTemplate() { return kMainWindowTemplate; }

}  // namespace tessvane::ui
