/*
 * Checks which handler a key event is given and what that handler does to the text. With a
 * navigation factory, arrows, Home, End and the page keys are passed on to it and the other keys
 * tried are typed; without one, the arrows go to the quire engine and Home, End and the page keys
 * get a typing handler that inserts nothing. The fixture plugs one text into a focused, active
 * pane, so a result can be read from the text or from the pane. The tests own the handlers they
 * create and run them through HandleKey.
 */
#include "QuireTextTestSupport.h"
#include "TextPaneTestSupport.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandler.h"
#include "OVKeyHandlerFactory.h"
#include "OVNavigationKeyHandlerFactory.h"
#include "OVNullKeyHandler.h"
#include "OVNullNavigator.h"
#include "OVQuireKeyHandler.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextCharacterKeyHandler.h"
#include "OVTickClock.h"
#include "QuireSelection.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace {

// The ids start at 0x20000. One of the tests below uses 0x1FFFF, one less than the first, as a key
// just outside the range that has to be typed.
constexpr int kUpKey = 0x20000;
constexpr int kDownKey = 0x20001;
constexpr int kLeftKey = 0x20002;
constexpr int kRightKey = 0x20003;
constexpr int kEscapeKey = 0x20008;
constexpr int kHomeKey = 0x20009;
constexpr int kEndKey = 0x2000A;
constexpr int kPageUpKey = 0x2000B;
constexpr int kPageDownKey = 0x2000C;

// A handler that names the navigation-factory operation that made it.
class NamedHandler : public OVKeyHandler
{
public:
    explicit NamedHandler(std::string name) : mName(std::move(name)) {}
    bool HandleKey() override { return true; }
    std::string mName;
};

// Every creating override returns a new handler that carries the name of its operation, so a key
// sent to the wrong operation shows as a wrong name, which a check of the handler's type alone
// would miss.
class NamingNavigationFactory : public OVNavigationKeyHandlerFactory
{
public:
    OVKeyHandler* CreateRightArrowHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("Right");
    }
    OVKeyHandler* CreateLeftArrowHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("Left");
    }
    OVKeyHandler* CreateUpArrowHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("Up");
    }
    OVKeyHandler* CreateDownArrowHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("Down");
    }
    OVKeyHandler* CreateHomeHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("Home");
    }
    OVKeyHandler* CreateEndHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("End");
    }
    OVKeyHandler* CreatePageUpHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("PageUp");
    }
    OVKeyHandler* CreatePageDownHandler(const OVKeyEvent&, OVTextPane*) override
    {
        return new NamedHandler("PageDown");
    }
    bool MimicsWordNavigation() override { return true; }
};

class OVKeyHandlerFactoryTest : public QuireTextTest
{
protected:
    void SetUp() override
    {
        SetText(*mText, "one two three");
        mPane.Plug(mText);
        mPane.StartObserving();
        mPane.mFocused = true;
        mPane.Activate();
        // The caret starts at 4, before the "t" of "two", since "one " takes offsets 0 to 3. The
        // offsets expected after an arrow key count from here.
        mText->Select(OVRangeSpec(4, 4), false);
    }

    // Builds an event from a key id alone, with shift as the one modifier a test can set.
    // Characters are built with OVKey('x', 0) instead.
    static OVKeyEvent Event(int keyId, bool shift = false)
    {
        return OVKeyEvent(false, false, shift, OVTickClock::GetTicks(), OVKey(keyId));
    }
    OVGenericRange<int> Selection() const { return mText->GetRange(OVSelectionRangeSpec()); }

    // Declared before the pane, so the pane is destroyed first, while this pointer still keeps the
    // text alive.
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(nullptr, nullptr);
    TestTextPane mPane;
};

TEST_F(OVKeyHandlerFactoryTest, NavigationKeysGoToTheNavigationFactoryByKey)
{
    OVKeyHandlerFactory factory(new NamingNavigationFactory);
    const struct
    {
        int mKey;
        const char* mName;
    } cases[] = {{kRightKey, "Right"},   {kLeftKey, "Left"},        {kUpKey, "Up"},
                 {kDownKey, "Down"},     {kHomeKey, "Home"},        {kEndKey, "End"},
                 {kPageUpKey, "PageUp"}, {kPageDownKey, "PageDown"}};
    for (const auto& c : cases) {
        const std::unique_ptr<OVKeyHandler> handler(
            factory.CreateKeyHandler(&mPane, Event(c.mKey)));
        const auto* named = dynamic_cast<NamedHandler*>(handler.get());
        // An ASSERT, because the next line reads through the pointer, which dynamic_cast leaves
        // null for a handler of another type.
        ASSERT_NE(named, nullptr) << c.mName;
        EXPECT_EQ(named->mName, c.mName);
    }

    // Every other key is typed into the text.
    for (const int key : {0x1FFFF, OVKey::kEnterKey, kEscapeKey}) {
        const std::unique_ptr<OVKeyHandler> handler(factory.CreateKeyHandler(&mPane, Event(key)));
        EXPECT_NE(dynamic_cast<OVTextCharacterKeyHandler*>(handler.get()), nullptr) << key;
    }

    // The navigation factory itself gives a key it has no handler for a
    // navigator that refuses it.
    NamingNavigationFactory navigation;
    const std::unique_ptr<OVKeyHandler> escape(
        navigation.CreateKeyHandler(&mPane, Event(kEscapeKey)));
    EXPECT_NE(dynamic_cast<OVNullNavigator*>(escape.get()), nullptr);
    EXPECT_FALSE(escape->HandleKey());
}

TEST_F(OVKeyHandlerFactoryTest, WithoutANavigationFactoryTheEngineMovesTheCaret)
{
    OVKeyHandlerFactory factory;
    std::unique_ptr<OVKeyHandler> handler(factory.CreateKeyHandler(&mPane, Event(kRightKey)));
    ASSERT_NE(dynamic_cast<OVQuireKeyHandler*>(handler.get()), nullptr);
    EXPECT_TRUE(handler->HandleKey());
    EXPECT_EQ(Selection(), OVGenericRange<int>(5, 5));

    // The plain Right moved the caret from 4 to 5. Shift now keeps the start at 5 and carries the
    // end one character on, to 6.
    handler.reset(factory.CreateKeyHandler(&mPane, Event(kRightKey, true)));
    EXPECT_TRUE(handler->HandleKey());
    EXPECT_EQ(Selection(), OVGenericRange<int>(5, 6));

    // Left without shift gives up the one-character selection. The test asks only that both ends
    // meet, not at which offset.
    handler.reset(factory.CreateKeyHandler(&mPane, Event(kLeftKey)));
    EXPECT_TRUE(handler->HandleKey());
    EXPECT_EQ(Selection().mStart, Selection().mEnd);
    EXPECT_EQ(Text(*mText), "one two three");
}

TEST_F(OVKeyHandlerFactoryTest, WithoutANavigationFactoryHomeEndAndPageKeysTypeNothing)
{
    // The engine would take their control bytes for text.
    OVKeyHandlerFactory factory;
    for (const int key : {kHomeKey, kEndKey, kPageUpKey, kPageDownKey}) {
        // The caret goes back to 6, inside "two", before each key, so that no key depends on where
        // the one before left it.
        mText->Select(OVRangeSpec(6, 6), false);
        const std::unique_ptr<OVKeyHandler> handler(factory.CreateKeyHandler(&mPane, Event(key)));
        EXPECT_NE(dynamic_cast<OVTextCharacterKeyHandler*>(handler.get()), nullptr) << key;
        handler->HandleKey();
        // The length decides, not the handler's answer: "one two three" has 13 characters, and a
        // control byte taken for text would make it 14.
        EXPECT_EQ(mText->GetTextLength(), 13) << key;
    }
}

TEST_F(OVKeyHandlerFactoryTest, ThePaneTypesCharactersAndMovesByArrowsThroughItsFactory)
{
    // Right moves the caret from 4 to 5, "x" goes in between "t" and "w", and the caret ends
    // behind it at 6.
    EXPECT_TRUE(mPane.HandleKeyEvent(Event(kRightKey)));
    EXPECT_TRUE(mPane.HandleKeyEvent(OVKeyEvent(OVKey('x', 0))));
    EXPECT_EQ(Text(*mText), "one txwo three");
    EXPECT_EQ(mPane.GetSelection(), OVGenericRange<int>(6, 6));
}

TEST_F(OVKeyHandlerFactoryTest, HandlersWithoutATextDoNothing)
{
    // Without a text the two handlers answer differently: the engine handler reports the key as
    // handled, while the typing handler, given a pane with no text plugged in, refuses it.
    OVQuireKeyHandler engine(nullptr, Event(kRightKey));
    EXPECT_TRUE(engine.HandleKey());

    TestTextPane empty;
    OVTextCharacterKeyHandler typing(OVKeyEvent(OVKey('x', 0)), &empty);
    EXPECT_FALSE(typing.HandleKey());
    OVNullKeyHandler refused;
    EXPECT_FALSE(refused.HandleKey());
    EXPECT_EQ(Text(*mText), "one two three");
}

} // namespace
