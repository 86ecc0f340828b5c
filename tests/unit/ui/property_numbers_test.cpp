// The property numbers each kind publishes, written out here once and for all: getProperty and
// setProperty address properties by these numbers, so a table reordered, a row inserted in the
// middle or a name respelt would silently give old numbers new meanings. Every number of every
// kind must still name what it names here, and no kind may end before its last number here.

#include "ui/kinds/control_kinds.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

namespace tessvane::ui {
namespace {

// One published pairing: the number a caller passes to getProperty or setProperty, and the name
// findProperty must still report for it. The name is a string_view onto a literal, so each table
// can stay constexpr.
struct PublishedProperty {
    int number;
    std::string_view name;
};

// Numbers 0 to 7, the same for every kind.
constexpr PublishedProperty kCommonNumbers[] = {{0, "left"}, {1, "top"},     {2, "width"},    {3, "height"},
                                                {4, "tag"},  {5, "visible"}, {6, "disabled"}, {7, "mousePointer"}};

// Window numbers run from 8 to 31 with no gaps, 24 rows in all, continuing straight after the
// common eight. caption is therefore number 8 on a window.
constexpr PublishedProperty kWindowNumbers[] = {{8, "caption"},
                                                {9, "borderStyle"},
                                                {10, "backColor"},
                                                {11, "backgroundPicture"},
                                                {12, "backgroundPictureMode"},
                                                {13, "backgroundMusic"},
                                                {14, "musicPlayMode"},
                                                {15, "controlBox"},
                                                {16, "maximizeBox"},
                                                {17, "minimizeBox"},
                                                {18, "startPosition"},
                                                {19, "movable"},
                                                {20, "icon"},
                                                {21, "enterMovesFocus"},
                                                {22, "escCloses"},
                                                {23, "f1OpensHelp"},
                                                {24, "helpFile"},
                                                {25, "helpContext"},
                                                {26, "showInTaskbar"},
                                                {27, "dragAnywhere"},
                                                {28, "shape"},
                                                {29, "alwaysOnTop"},
                                                {30, "keepTitleActive"},
                                                {31, "className"}};
// Each kind's table restarts at 8, so one number means different properties on different kinds.
// For example, 8 is border here, caption on a window and text on a label, so a number only has
// meaning together with its kind.
constexpr PublishedProperty kPicBoxNumbers[] = {{8, "border"},       {9, "backColor"},      {10, "picture"},
                                                {11, "displayMode"}, {12, "playAnimation"}, {13, "dataSource"},
                                                {14, "dataField"}};
// Draw panel numbers run from 8 to 24, 17 rows. Its pen, brush and text settings sit at 14 to 22,
// between the background pair and the drawing size.
constexpr PublishedProperty kDrawPanelNumbers[] = {{8, "border"},
                                                   {9, "backColor"},
                                                   {10, "backgroundPicture"},
                                                   {11, "backgroundPictureMode"},
                                                   {12, "autoRedraw"},
                                                   {13, "coordinateUnit"},
                                                   {14, "penType"},
                                                   {15, "drawingMode"},
                                                   {16, "penWidth"},
                                                   {17, "penColor"},
                                                   {18, "brushType"},
                                                   {19, "brushColor"},
                                                   {20, "textColor"},
                                                   {21, "textBackgroundColor"},
                                                   {22, "font"},
                                                   {23, "drawingWidth"},
                                                   {24, "drawingHeight"}};
// Label numbers run from 8 to 28. The three gradient frame colours and the three background
// gradient colours each take consecutive numbers. A fourth colour inserted among them would shift
// every later number, and this table would then fail from that point on.
constexpr PublishedProperty kLabelNumbers[] = {{8, "text"},
                                               {9, "effect"},
                                               {10, "border"},
                                               {11, "gradientFrameWidth"},
                                               {12, "gradientFrameColor1"},
                                               {13, "gradientFrameColor2"},
                                               {14, "gradientFrameColor3"},
                                               {15, "font"},
                                               {16, "textColor"},
                                               {17, "backColor"},
                                               {18, "backgroundPicture"},
                                               {19, "backgroundPictureMode"},
                                               {20, "backgroundGradientMode"},
                                               {21, "backgroundGradientColor1"},
                                               {22, "backgroundGradientColor2"},
                                               {23, "backgroundGradientColor3"},
                                               {24, "alignment"},
                                               {25, "wordWrap"},
                                               {26, "verticalAlignment"},
                                               {27, "dataSource"},
                                               {28, "dataField"}};
// Button has the shortest list, 8 to 13. text is 10 here but 8 on label, so code shared between
// kinds cannot assume a single number for text.
constexpr PublishedProperty kButtonNumbers[] = {{8, "picture"},    {9, "isDefaultButton"},    {10, "text"},
                                                {11, "alignment"}, {12, "verticalAlignment"}, {13, "font"}};
// Common dialog numbers run from 8 to 29, 22 rows. helpFile and helpContext are 27 and 29 here but
// 24 and 25 on a window, so matching properties across kinds by name gives different numbers.
constexpr PublishedProperty kCommonDlgNumbers[] = {
    {8, "dialogType"},        {9, "title"},          {10, "fileName"},
    {11, "filter"},           {12, "filterIndex"},   {13, "initialFolder"},
    {14, "defaultExtension"}, {15, "createPrompt"},  {16, "fileMustExist"},
    {17, "overwritePrompt"},  {18, "pathMustExist"}, {19, "keepCurrentFolder"},
    {20, "fontColor"},        {21, "fontBold"},      {22, "fontItalic"},
    {23, "fontUnderline"},    {24, "fontStrikeOut"}, {25, "fontFaceName"},
    {26, "fontSize"},         {27, "helpFile"},      {28, "helpCommand"},
    {29, "helpContext"}};
// Trans label reuses some of label's names but not its numbers: font is 10 here and 15 on label.
constexpr PublishedProperty kTransLabelNumbers[] = {{8, "text"},
                                                    {9, "effect"},
                                                    {10, "font"},
                                                    {11, "textColor"},
                                                    {12, "alignment"},
                                                    {13, "wordWrap"},
                                                    {14, "verticalAlignment"}};

// One parameter row holds three things: the instance's display name, the kind passed to
// findProperty and propertyTable, and a span over that kind's own list. The span does not include
// the common 0 to 7.
struct PublishedKind {
    const char* name;
    ControlKind kind;
    std::span<const PublishedProperty> numbers;
};

// ValuesIn copies each row into a test parameter, giving one test instance per kind. A kind is
// only covered once it has a row here.
const PublishedKind kKinds[] = {
    {"window", window::kind, kWindowNumbers},
    {"picBox", picbox::kind, kPicBoxNumbers},
    {"drawPanel", drawpanel::kind, kDrawPanelNumbers},
    {"label", label::kind, kLabelNumbers},
    {"button", button::kind, kButtonNumbers},
    {"commonDlg", commondlg::kind, kCommonDlgNumbers},
    {"transLabel", translabel::kind, kTransLabelNumbers},
};

// The fixture is empty, because the parameter carries all the data the test reads.
class PublishedNumbers : public ::testing::TestWithParam<PublishedKind> {};

// If a number resolves to the wrong property, the failure output names the property through
// SCOPED_TRACE and the kind through the instance name.
TEST_P(PublishedNumbers, NameTheSamePropertiesAsEver) {
    const PublishedKind& published = GetParam();
    // The common list is checked first, then the kind's own list, so each kind is held to 0 to 7
    // as well. The braced list holds two spans over static arrays, so no rows are copied.
    for (const auto& numbers : {std::span<const PublishedProperty>(kCommonNumbers), published.numbers}) {
        for (const PublishedProperty& property : numbers) {
            SCOPED_TRACE(std::string(property.name));
            // findProperty looks the number up within this kind. A null result means the kind
            // publishes nothing at that number, as would happen if a window's table ended before
            // 31.
            const PropertySpec* row = findProperty(published.kind, property.number);
            // This ASSERT ends the test case at the first missing number, because the next line
            // dereferences row.
            ASSERT_NE(row, nullptr);
            // A number that still resolves fails here if the name behind it was respelt or another
            // row moved into its place.
            EXPECT_EQ(row->name, property.name);
        }
    }
    // Nothing was dropped from the end; rows added after the last published number are new.
    EXPECT_GE(propertyTable(published.kind).size(), published.numbers.size());
}

// The lambda names each instance after its row's name field, giving output such as
// Kinds/PublishedNumbers.NameTheSamePropertiesAsEver/label. These names must be distinct and
// contain only characters gtest accepts in test names.
INSTANTIATE_TEST_SUITE_P(Kinds, PublishedNumbers, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<PublishedKind>& row) { return row.param.name; });

}  // namespace
}  // namespace tessvane::ui
