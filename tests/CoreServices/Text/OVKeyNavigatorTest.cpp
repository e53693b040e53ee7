/*
 * Checks how the Mac and Windows key navigators turn a key event into a request to their
 * implementation, and how the scrolling text implementation passes such a request on to a text. A
 * navigator picks a unit number and a direction from the key and its modifiers, calls
 * MoveSelection or Scroll, and answers whether the key was handled. Most tests plug in an
 * implementation that writes each request as a line into a log, then compare the lines. The last
 * tests use the real implementation over a text that records moves, so they show which units get
 * through to the text.
 */
#include "OVKeyNavigator.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyNavigatorImp.h"
#include "OVMacKeyNavigator.h"
#include "OVStringText.h"
#include "OVTextIntfScrollNavigatorImp.h"
#include "OVWindowsKeyNavigator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// These ids go into OVKey through Event. The ids just outside the Home to Page Down block, 0x20008
// and 0x2000D, serve further down as keys that no navigator handles.
constexpr int kUp = 0x20000;
constexpr int kDown = 0x20001;
constexpr int kLeft = 0x20002;
constexpr int kRight = 0x20003;
constexpr int kHome = 0x20009;
constexpr int kEnd = 0x2000A;
constexpr int kPageUp = 0x2000B;
constexpr int kPageDown = 0x2000C;

// What the navigator asked of its implementation, as readable lines.
struct ImpLog
{
    std::vector<std::string> mCalls;
    // What MoveSelection returns. It is read at each call, so a test can change it between two
    // keys.
    bool mMoveAnswer = true;
    // Raised by the destructor of the implementation, so it tells whether and how often an
    // implementation was deleted.
    int mDeleted = 0;
};

// Holds a reference to the log and not a copy, because the navigator deletes this object while the
// test still has to read the log. Declare the log before the navigator so that it is destroyed
// after it.
class RecordingImp : public OVKeyNavigatorImp
{
public:
    explicit RecordingImp(ImpLog& log) : mLog(log) {}
    ~RecordingImp() override { ++mLog.mDeleted; }

    bool MoveSelection(int unit, bool forward, bool extend) override
    {
        // Unit 2 with forward and extend both true gives "Move 2 forward extend"; without extend
        // nothing is added after the direction. The expected strings in the tests depend on this
        // exact spelling.
        mLog.mCalls.push_back("Move " + std::to_string(unit) + (forward ? " forward" : " back") +
                              (extend ? " extend" : ""));
        return mLog.mMoveAnswer;
    }
    void Scroll(int horizontalVerb, int verticalVerb) override
    {
        mLog.mCalls.push_back("Scroll " + std::to_string(horizontalVerb) + " " +
                              std::to_string(verticalVerb));
    }

private:
    ImpLog& mLog;
};

enum Modifier
{
    kPlain,
    kOption,
    kCommand
};

// The flags of OVKeyEvent are passed in the order Command, Option, Shift. An event made here has
// Command or Option down but not both, since Modifier holds a single value; Shift is separate and
// can join either.
OVKeyEvent Event(int keyId, Modifier modifier, bool shift = false)
{
    return OVKeyEvent(modifier == kCommand, modifier == kOption, shift, 0, OVKey(keyId));
}

struct KeyNavigationCase
{
    int mKey;
    Modifier mModifier;
    // The one line the key must leave in the log.
    std::string mCall;
};

// The modifier picks the unit and the key picks the direction. Up and Down use units 1, 4 and 6
// for plain, Option and Command; Left and Right use 0, 2 and 3. Up and Left go back, Down and
// Right go forward.
TEST(OVMacKeyNavigatorTest, ArrowsMoveBySelectionUnits)
{
    const KeyNavigationCase cases[] = {
        {kUp, kPlain, "Move 1 back"},     {kDown, kPlain, "Move 1 forward"},
        {kUp, kOption, "Move 4 back"},    {kDown, kOption, "Move 4 forward"},
        {kUp, kCommand, "Move 6 back"},   {kDown, kCommand, "Move 6 forward"},
        {kLeft, kPlain, "Move 0 back"},   {kRight, kPlain, "Move 0 forward"},
        {kLeft, kOption, "Move 2 back"},  {kRight, kOption, "Move 2 forward"},
        {kLeft, kCommand, "Move 3 back"}, {kRight, kCommand, "Move 3 forward"},
    };
    for (const KeyNavigationCase& c : cases) {
        // A fresh log for each case lets ElementsAre with a single element prove that one key
        // causes exactly one request.
        ImpLog log;
        OVMacKeyNavigator navigator(new RecordingImp(log));
        EXPECT_TRUE(navigator.HandleKey(Event(c.mKey, c.mModifier)));
        EXPECT_THAT(log.mCalls, ElementsAre(c.mCall)) << std::hex << c.mKey << " " << c.mModifier;
    }
}

TEST(OVMacKeyNavigatorTest, ShiftExtendsAndTheMoveAnswerIsTheResult)
{
    ImpLog log;
    OVMacKeyNavigator navigator(new RecordingImp(log));
    EXPECT_TRUE(navigator.HandleKey(Event(kRight, kOption, true)));
    // The implementation reads the answer when it is called, so this affects the second key alone.
    // That move is still logged: a false result means the move failed, not that it was never asked
    // for.
    log.mMoveAnswer = false;
    EXPECT_FALSE(navigator.HandleKey(Event(kUp, kPlain, true)));
    EXPECT_THAT(log.mCalls, ElementsAre("Move 2 forward extend", "Move 1 back extend"));
}

TEST(OVMacKeyNavigatorTest, PageKeysOnlyScrollAndAreNotHandled)
{
    const KeyNavigationCase cases[] = {
        {kHome, kPlain, "Scroll 0 5"},
        {kEnd, kPlain, "Scroll 0 6"},
        {kPageUp, kPlain, "Scroll 0 4"},
        {kPageDown, kPlain, "Scroll 0 3"},
        // Modifiers change nothing.
        {kPageDown, kCommand, "Scroll 0 3"},
        {kHome, kOption, "Scroll 0 5"},
    };
    for (const KeyNavigationCase& c : cases) {
        ImpLog log;
        OVMacKeyNavigator navigator(new RecordingImp(log));
        // Shift is down in each case and leaves no trace in the log. The result is false although
        // the scroll was requested, so false from HandleKey does not mean that nothing happened.
        EXPECT_FALSE(navigator.HandleKey(Event(c.mKey, c.mModifier, true)));
        EXPECT_THAT(log.mCalls, ElementsAre(c.mCall)) << std::hex << c.mKey;
    }
}

// Command moves Up and Down from unit 1 to 4, Left and Right from 0 to 2, and Home and End from 3
// to 6. The page keys use unit 5 with or without it. Unlike on the Mac, Home, End and the page
// keys are handled and cause no scroll.
TEST(OVWindowsKeyNavigatorTest, EveryNavigationKeyMovesTheSelection)
{
    // Control is what the event reports as Command.
    const KeyNavigationCase cases[] = {
        {kUp, kPlain, "Move 1 back"},
        {kDown, kPlain, "Move 1 forward"},
        {kUp, kCommand, "Move 4 back"},
        {kDown, kCommand, "Move 4 forward"},
        {kLeft, kPlain, "Move 0 back"},
        {kRight, kPlain, "Move 0 forward"},
        {kLeft, kCommand, "Move 2 back"},
        {kRight, kCommand, "Move 2 forward"},
        {kHome, kPlain, "Move 3 back"},
        {kEnd, kPlain, "Move 3 forward"},
        {kHome, kCommand, "Move 6 back"},
        {kEnd, kCommand, "Move 6 forward"},
        {kPageUp, kPlain, "Move 5 back"},
        {kPageDown, kPlain, "Move 5 forward"},
        {kPageUp, kCommand, "Move 5 back"},
        {kPageDown, kCommand, "Move 5 forward"},
        // Option (Alt) plays no part.
        {kRight, kOption, "Move 0 forward"},
    };
    for (const KeyNavigationCase& c : cases) {
        ImpLog log;
        OVWindowsKeyNavigator navigator(new RecordingImp(log));
        EXPECT_TRUE(navigator.HandleKey(Event(c.mKey, c.mModifier)));
        EXPECT_THAT(log.mCalls, ElementsAre(c.mCall)) << std::hex << c.mKey << " " << c.mModifier;
    }
}

TEST(OVWindowsKeyNavigatorTest, ShiftExtendsAndTheMoveAnswerIsTheResult)
{
    ImpLog log;
    // Set before the key is sent, so the move to the end is logged as usual but HandleKey must
    // answer false.
    log.mMoveAnswer = false;
    OVWindowsKeyNavigator navigator(new RecordingImp(log));
    EXPECT_FALSE(navigator.HandleKey(Event(kEnd, kCommand, true)));
    EXPECT_THAT(log.mCalls, ElementsAre("Move 6 forward extend"));
}

TEST(OVKeyNavigatorTest, OtherKeysAreNotHandled)
{
    // 0x20008 lies one below Home and 0x2000D one above Page Down, so an off-by-one error in a
    // range check would show here.
    const OVKey others[] = {OVKey(OVKey::kEnterKey), OVKey(0x20008), OVKey(0x2000D), OVKey('a', 0)};
    for (int style : {kMacKeyNavigatorStyle, kWindowsKeyNavigatorStyle}) {
        ImpLog log;
        // The factory returns a plain pointer that the caller must delete, hence the unique_ptr.
        std::unique_ptr<OVKeyNavigator> navigator(CreateKeyNavigator(style, new RecordingImp(log)));
        ASSERT_NE(navigator, nullptr);
        // All three modifiers are down for these keys, so no modifier can turn one of them into a
        // navigation key. One log serves them all because it must stay empty.
        for (const OVKey& key : others)
            EXPECT_FALSE(navigator->HandleKey(OVKeyEvent(true, true, true, 0, key)))
                << style << " " << key.GetName();
        EXPECT_THAT(log.mCalls, IsEmpty());
    }
}

TEST(OVKeyNavigatorTest, StyleChoosesTheConvention)
{
    ImpLog log;
    // The styles are written as the numbers 1 and 0 rather than by their constants, so the test
    // also pins the values. Both navigators write to the same log, which shows their requests in
    // order.
    std::unique_ptr<OVKeyNavigator> mac(CreateKeyNavigator(1, new RecordingImp(log)));
    ASSERT_NE(mac, nullptr);
    EXPECT_TRUE(mac->IsMacStyle());
    std::unique_ptr<OVKeyNavigator> windows(CreateKeyNavigator(0, new RecordingImp(log)));
    ASSERT_NE(windows, nullptr);
    EXPECT_FALSE(windows->IsMacStyle());

    // Page Down tells them apart: the Mac scrolls, Windows moves.
    mac->HandleKey(Event(kPageDown, kPlain));
    windows->HandleKey(Event(kPageDown, kPlain));
    EXPECT_THAT(log.mCalls, ElementsAre("Scroll 0 3", "Move 5 forward"));
}

TEST(OVKeyNavigatorTest, UnknownStyleGivesNoNavigatorAndDeletesTheImplementation)
{
    for (int style : {2, -1}) {
        ImpLog log;
        EXPECT_EQ(CreateKeyNavigator(style, new RecordingImp(log)), nullptr) << style;
        // The factory takes ownership even when it returns null. A caller must not delete the
        // implementation after a failed call, or it would be deleted twice.
        EXPECT_EQ(log.mDeleted, 1) << style;
    }
}

TEST(OVKeyNavigatorTest, TheNavigatorOwnsItsImplementation)
{
    ImpLog log;
    {
        OVMacKeyNavigator navigator(new RecordingImp(log));
    }
    {
        OVWindowsKeyNavigator navigator(new RecordingImp(log));
    }
    // Each inner scope destroys one navigator, and each of those must delete its implementation
    // once.
    EXPECT_EQ(log.mDeleted, 2);
}

// A null implementation is allowed. The Mac navigator is tried with a moving key and a scrolling
// key, because they lead to different calls on the implementation.
TEST(OVKeyNavigatorTest, WithoutImplementationNoKeyIsHandled)
{
    OVMacKeyNavigator mac(nullptr);
    OVWindowsKeyNavigator windows(nullptr);
    EXPECT_FALSE(mac.HandleKey(Event(kDown, kPlain)));
    EXPECT_FALSE(mac.HandleKey(Event(kPageDown, kPlain)));
    EXPECT_FALSE(windows.HandleKey(Event(kDown, kPlain)));
}

// A text that records the selection moves asked of it.
class MoveRecordingText : public OVStringText
{
public:
    // Replaces the move of the base text, so the tests see just what arrives here and no real
    // selection is involved.
    bool MoveSelection(std::int32_t unit, bool forward, bool extend) override
    {
        mMoves.push_back("Move " + std::to_string(unit) + (forward ? " forward" : " back") +
                         (extend ? " extend" : ""));
        return mAnswer;
    }

    std::vector<std::string> mMoves;
    bool mAnswer = true;
};

TEST(OVTextIntfScrollNavigatorImpTest, DefinedUnitsGoToTheText)
{
    MoveRecordingText text;
    OVTextIntfScrollNavigatorImp imp(&text);
    // The flags vary with the unit to show that each argument is passed through: even units go
    // forward, odd ones back, and unit 6 alone extends. Unit 3 therefore gives "Move 3 back" and
    // unit 6 gives "Move 6 forward extend".
    for (int unit : {0, 1, 2, 3, 6})
        EXPECT_TRUE(imp.MoveSelection(unit, unit % 2 == 0, unit == 6)) << unit;
    text.mAnswer = false;
    EXPECT_FALSE(imp.MoveSelection(1, true, false));
    EXPECT_THAT(text.mMoves, ElementsAre("Move 0 forward", "Move 1 back", "Move 2 forward",
                                         "Move 3 back", "Move 6 forward extend", "Move 1 forward"));
}

TEST(OVTextIntfScrollNavigatorImpTest, UndefinedUnitsLeaveTheSelectionAlone)
{
    MoveRecordingText text;
    OVTextIntfScrollNavigatorImp imp(&text);
    // Units 4 and 5 are ones the navigators do ask for, with Option and Up on the Mac or with Page
    // Down on Windows. This implementation refuses them without calling the text.
    for (int unit : {4, 5, 7, -1, 1000})
        EXPECT_FALSE(imp.MoveSelection(unit, true, false)) << unit;
    EXPECT_THAT(text.mMoves, IsEmpty());
}

TEST(OVTextIntfScrollNavigatorImpTest, OptionUpOnTheMacAndPageDownOnWindowsAreNotHandled)
{
    MoveRecordingText text;
    // Each navigator needs an implementation of its own because it deletes the one it holds. Both
    // point to the same text, which is declared first so that it outlives them.
    OVMacKeyNavigator mac(new OVTextIntfScrollNavigatorImp(&text));
    OVWindowsKeyNavigator windows(new OVTextIntfScrollNavigatorImp(&text));
    // This asks for unit 4 and the next line for unit 5, and both are refused. Command, Shift and
    // End ask for unit 6, the only move that reaches the text.
    EXPECT_FALSE(mac.HandleKey(Event(kUp, kOption)));
    EXPECT_FALSE(windows.HandleKey(Event(kPageDown, kPlain)));
    EXPECT_TRUE(windows.HandleKey(Event(kEnd, kCommand, true)));
    EXPECT_THAT(text.mMoves, ElementsAre("Move 6 forward extend"));
}

TEST(OVTextIntfScrollNavigatorImpTest, WithoutTextEveryMoveFailsAndScrollingIsHarmless)
{
    OVTextIntfScrollNavigatorImp imp(nullptr);
    // These are the units that succeed when there is a text, so the failure here comes from the
    // missing text and not from the unit.
    for (int unit : {0, 1, 2, 3, 6})
        EXPECT_FALSE(imp.MoveSelection(unit, true, false)) << unit;
    // There is nothing to compare; the call just has to return without touching the null text.
    imp.Scroll(0, 3);
}

} // namespace
