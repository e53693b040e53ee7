/*
 * Drives the state objects behind toolbar controls and checks what they change, together with the
 * bits made from Qt's keyboard modifiers. Each state object is wrapped in an OVCommandUIObject;
 * the tests set text, enabling and checks through that wrapper and read the effect back from the
 * segmented control or the QAction. The fixture names the resources folder before a test asks for
 * a picture.
 */
#include "CurrentModifierFlags.h"
#include "OMCBundle.h"
#include "OMSegmentedControl.h"
#include "OMSegmentedControlCommandUIObject.h"
#include "OMToolbarCommandUIObject.h"
#include "OVCommandUIObject.h"
#include "ToolbarImages.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ToolbarStateObjectsTest : public ::testing::Test
{
protected:
    ToolbarStateObjectsTest() { OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR); }
    // The bundle path is set through a static function, so it is emptied here and does not carry
    // over into later tests of the same process.
    ~ToolbarStateObjectsTest() override { OMCBundle::SetMainBundlePath(std::string()); }
};

std::vector<bool> SelectedSegmentsOf(const OMSegmentedControl& control)
{
    std::vector<bool> selected;
    for (int index = 0; index < control.GetSegmentCount(); ++index)
        selected.push_back(control.IsSegmentSelected(index));
    return selected;
}

// A segment state object acts on the whole control and on one segment.
TEST_F(ToolbarStateObjectsTest, SegmentStateObjects)
{
    OMSegmentedControl control;
    // Index and tag order differ: index 0 carries 2303, index 1 carries 2300 and index 2 carries
    // 2302.
    for (int tag : {2303, 2300, 2302})
        control.AddSegment(QString::number(tag), QString(), tag);

    // Enabling acts on the whole control, although this object names only segment 2302.
    OVCommandUIObject next(new OMSegmentedControlCommandUIObject(&control, 2302, -1));
    EXPECT_EQ(next.GetTag(), 2302);
    EXPECT_EQ(next.GetText(), "Segmented Control from a toolbar");
    next.SetText("ignored");
    next.SetEnabled(false);
    EXPECT_FALSE(control.isEnabled());
    next.SetEnabled(true);
    EXPECT_TRUE(control.isEnabled());

    // The steps share one control, so each expected vector builds on the one before. A check goes
    // by id, an uncheck by index: the step with id 2300 and index 2 clears the segment tagged
    // 2302.
    const struct
    {
        int mId;
        int mIndex;
        bool mChecked;
        std::vector<bool> mSelected;
    } steps[] = {
        {2302, -1, true, {false, false, true}},
        {2303, 0, true, {true, false, true}},
        // An uncheck clears the segment at its index, none for -1.
        {2302, -1, false, {true, false, true}},
        {2300, 2, false, {true, false, false}},
        // An id no segment carries selects nothing.
        {402, -1, true, {true, false, false}},
    };
    for (const auto& step : steps) {
        OVCommandUIObject item(
            new OMSegmentedControlCommandUIObject(&control, step.mId, step.mIndex));
        item.SetChecked(step.mChecked);
        // The mark is given the opposite value, so a mark that touched the selection would spoil
        // the comparison.
        item.SetMarked(!step.mChecked);
        EXPECT_EQ(SelectedSegmentsOf(control), step.mSelected) << step.mId;
    }
}

// A toolbar item switches its picture when checked, only while enabled.
TEST_F(ToolbarStateObjectsTest, ToolbarStateObjectsSwitchPictures)
{
    QAction item;
    ShowToolbarImage(item, "hilighter");
    ASSERT_FALSE(item.icon().isNull());
    item.setData(451);
    bool enabled = false;
    OVCommandUIObject state(new OMToolbarCommandUIObject(&item, &enabled));
    EXPECT_EQ(state.GetTag(), 451);
    EXPECT_EQ(state.GetText(), "");
    state.SetText("ignored");
    state.SetMarked(true);
    EXPECT_EQ(GetToolbarImageName(item), "hilighter");
    // The enabling lands in the caller's flag.
    state.SetEnabled(true);
    EXPECT_TRUE(enabled);

    state.SetChecked(true);
    EXPECT_EQ(GetToolbarImageName(item), "hilighterSelected");
    // A repeated check must not add "Selected" to the name a second time.
    state.SetChecked(true);
    EXPECT_EQ(GetToolbarImageName(item), "hilighterSelected");
    state.SetChecked(false);
    EXPECT_EQ(GetToolbarImageName(item), "hilighter");
    // The flag is still true here; it is the action's own disabled state that keeps the picture
    // from changing.
    item.setEnabled(false);
    state.SetChecked(true);
    EXPECT_EQ(GetToolbarImageName(item), "hilighter");

    // The print item answers Print's id.
    QAction print;
    print.setData(-1);
    print.setProperty(OMToolbarCommandUIObject::kIdentifierProperty,
                      QString::fromLatin1(OMToolbarCommandUIObject::kPrintItemIdentifier));
    EXPECT_EQ(OVCommandUIObject(new OMToolbarCommandUIObject(&print, &enabled)).GetTag(), 9);
    // With another identifier the tag falls back to the action's data, -1.
    print.setProperty(OMToolbarCommandUIObject::kIdentifierProperty, QString("other"));
    EXPECT_EQ(OVCommandUIObject(new OMToolbarCommandUIObject(&print, &enabled)).GetTag(), -1);
}

// Every picture the toolbar shows ships at both scales.
TEST_F(ToolbarStateObjectsTest, TheHighlighterPicturesShip)
{
    for (const char* name : {"hilighter", "hilighterMask"}) {
        const QImage single = LoadToolbarImage(name);
        const QImage doubled = LoadToolbarImage(std::string(name) + "@2x");
        ASSERT_FALSE(single.isNull()) << name;
        ASSERT_FALSE(doubled.isNull()) << name;
        EXPECT_EQ(doubled.width(), 2 * single.width()) << name;
    }
    EXPECT_TRUE(LoadToolbarImage("missing").isNull());
}

// Ctrl gives bit 20, which macOS uses for Command, and Meta gives bit 18, its Control bit. The
// keypad modifier adds no bit: Ctrl, Alt and keypad together give bits 20 and 19.
TEST_F(ToolbarStateObjectsTest, ModifierFlagsAreTheMacBits)
{
    const struct
    {
        Qt::KeyboardModifiers mHeld;
        unsigned mFlags;
    } cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, 1u << 17},
        {Qt::MetaModifier, 1u << 18},
        {Qt::AltModifier, 1u << 19},
        {Qt::ControlModifier, 1u << 20},
        {Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier, (1u << 20) | (1u << 19)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ModifierFlagsFromQt(static_cast<unsigned>(each.mHeld.toInt())), each.mFlags);
    // The keys really held are unknown here, so both sides read the live keyboard.
    EXPECT_EQ(CurrentModifierFlags(), ModifierFlagsFromQt(static_cast<unsigned>(
                                          QGuiApplication::queryKeyboardModifiers().toInt())));
}

} // namespace
