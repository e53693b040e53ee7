#include "QuireTextTestSupport.h"

#include "OMCBundle.h"
#include "OMGraphicsImp.h"
#include "OVApplicationLauncher.h"
#include "OVClipboard.h"
#include "OVColor.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandlerFactory.h"
#include "OVMessage.h"
#include "OVMessageHandler.h"
#include "OVMouseEvent.h"
#include "OVPasteCommand.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireTextEdit.h"
#include "OVTabKeyMessage.h"
#include "OVTextCommand.h"
#include "OVTextNotifications.h"
#include "QuireImageSurface.h"
#include "QuireLinks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFieldFont = "Courier Orvane";

// The host view of a field: a surface of its own, a frame inset by 3 for
// the text, and the layout of UpdateBounds done through SetBounds.
class HostedEdit : public OVQuireTextEdit
{
public:
    // The tag 5 passed to the base is what the setup test expects back from GetTag.
    explicit HostedEdit(const OVGenericRect<int>& bounds = {0, 0, 300, 40})
        : OVQuireTextEdit(5), mBounds(bounds), mSurface(QuireImageSurface::Make(bounds, &mImage))
    {}

    // Bounds are stored before SetBounds runs, so a call to GetViewBounds during the layout
    // already gets the new frame. Each call is also logged, which lets a test see that Setup lays
    // the field out exactly once.
    void UpdateBounds(const OVGenericRect<int>& bounds) override
    {
        mUpdatedBounds.push_back(bounds);
        mBounds = bounds;
        SetBounds(bounds);
    }
    bool IsReady() const override { return true; }
    OVPaintSurface GetPaintSurface() override { return mSurface; }
    void PrepareToDraw() override {}
    void FinishDrawing() override {}
    OVGenericRect<int> GetViewBounds() override { return mBounds; }
    // Insets by 3 on each side: {10, 20, 200, 60} becomes {13, 23, 194, 54}. The expected wrap
    // rectangles below follow from this.
    OVGenericRect<int> ConvertRect(const OVGenericRect<int>& rect) override
    {
        return {rect.mX + 3, rect.mY + 3, rect.mWidth - 6, rect.mHeight - 6};
    }

    OVGenericRect<int> mBounds;
    // Must stay declared before mSurface. Making the surface writes this pointer, and members are
    // initialised in order of declaration, so in the other order the null initialiser would wipe
    // it out again.
    QuireImageSurface* mImage = nullptr;
    OVPaintSurface mSurface;
    std::vector<OVGenericRect<int>> mUpdatedBounds;
};

// The names a field dispatched, and the Shift flag of the last Tab.
class MessageLog : public OVMessageHandler
{
public:
    explicit MessageLog(OVMessageDispatcher& field)
    {
        mMessageNames = {OVQuireTextEdit::kEditModifiedMessage, OVQuireTextEdit::kEscapeKeyMessage,
                         OVQuireTextEdit::kLoseFocusMessage, OVTabKeyMessage::kName};
        SetDispatcher(&field);
    }
    void HandleMessage(const OVMessage& message) override
    {
        mNames.push_back(message.GetName());
        // Other messages leave the flag as it was, so it always reflects the latest Tab.
        if (const auto* tab = dynamic_cast<const OVTabKeyMessage*>(&message))
            mShift = tab->IsShiftDown();
    }
    std::vector<std::string> mNames;
    bool mShift = false;
};

class RecordingLauncher : public OVApplicationLauncher
{
public:
    // Writes into a list owned by the fixture, which must therefore outlive the launcher; TearDown
    // deletes the launcher while the list still exists.
    explicit RecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    void OpenURL(const std::string& url) override { mOpened.push_back(url); }
    // The prefix keeps an opened file from being mistaken for an opened URL in the one shared
    // list.
    void OpenFile(const std::string& path) override { mOpened.push_back("file:" + path); }

private:
    std::vector<std::string>& mOpened;
};

// The title and enabled state a validation leaves.
class TitleItem : public OVCommandUIObjectImp
{
public:
    // Title and state are references to the test's own variables, so the test can read them
    // without access to the item. The state is an int so that a starting value of -1 can show that
    // nobody set it.
    TitleItem(int tag, std::string& title, int& enabled)
        : mTag(tag), mTitle(title), mEnabled(enabled)
    {}
    void SetText(const std::string& text) override { mTitle = text; }
    std::string GetText() const override { return mTitle; }
    void SetEnabled(bool enabled) override { mEnabled = enabled ? 1 : 0; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return mTag; }

private:
    int mTag;
    std::string& mTitle;
    int& mEnabled;
};

// Answers true where the field asks whether command titles are to be left as they are.
class TitleKeepingApp : public OVTestApp
{
public:
    bool KeepsCommandTitles() const override { return true; }
};

struct Link
{
    int mStart;
    int mEnd;
    std::string mName;

    // Compares member by member, which lets whole vectors of links be checked with one EXPECT_EQ.
    bool operator==(const Link& other) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show links readably when a
// comparison fails.
void PrintTo(const Link& link, std::ostream* out)
{
    *out << "[" << link.mStart << ", " << link.mEnd << ") " << link.mName;
}

class OVQuireTextEditTest : public QuireTextTest
{
protected:
    // This hides the base class's static function of the same name, so it has to call it itself.
    // The resource path is set first so that it is in place during the base's setup, and
    // TearDownTestSuite undoes the two in reverse order.
    static void SetUpTestSuite()
    {
        OMCBundle::SetMainBundlePath(std::string(ORVANE_BUILT_FONTS_DIR) + "/../resources");
        QuireTextTest::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        QuireTextTest::TearDownTestSuite();
        OMCBundle::SetMainBundlePath(std::string());
    }
    // A fresh launcher and an empty clipboard keep a URL or styled scrap from one test out of the
    // next.
    void SetUp() override
    {
        OVApplicationLauncher::SetInstance(new RecordingLauncher(mOpened));
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        OVApplicationLauncher::DeleteInstance();
        QGuiApplication::clipboard()->clear();
    }

    // Black or white text colours aside, tests vary only the size; they measure text with this
    // same font to work out the width a field should have.
    static OVFontSpec FieldFont(std::int32_t size = 12)
    {
        return OVFontSpec(kFieldFont, size, 0, OVColor(), OVColor::White(), 0, 0);
    }

    // Every source link of the field's text, in order.
    static std::vector<Link> Links(const OVQuireTextEdit& edit)
    {
        std::vector<Link> links;
        quire_document_ref document = edit.GetQuireText()->GetQuireRef();
        const std::int32_t length = edit.GetQuireText()->GetLength();
        for (std::int32_t offset = 0; offset < length; ++offset) {
            quire_link link{};
            if (!quire_get_link(document, quire_link_table::source, offset, false, &link))
                continue;
            if (links.empty() || links.back().mStart != link.start)
                links.push_back({link.start, link.end, quire_link_name(&link)});
        }
        return links;
    }

    // Where the text's wrap rectangle stands and how wide it is (its height
    // follows the text).
    static std::vector<int> Place(const OVQuireTextEdit& edit)
    {
        // Position and width only, so that expectations do not depend on line height.
        const OVGenericRect<int> wrap = edit.GetQuireText()->GetWrapRect();
        return {wrap.mX, wrap.mY, wrap.mWidth};
    }

    // A view point on the middle of the character at the offset.
    static OVGenericPoint<int> PointAt(const OVQuireTextEdit& edit, int offset)
    {
        // Uses the text's own layout, so the point is right only for the current text, font and
        // bounds; take it after Setup and not before.
        const OVGenericRect<int> r =
            edit.GetQuireText()->GetCaretRectInView(OVTextPosition(offset));
        // The caret rectangle marks the left edge of the character. Three to the right is inside
        // the character, yet near enough to the edge that a click puts the caret at this offset
        // and not at the next one.
        return {r.mX + 3, r.mY + r.mHeight / 2};
    }

    std::vector<std::string> mOpened;
};

// ---- Links ----

struct LinkCase
{
    // Also becomes the end of the test's name, so it must be unique and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    std::string text;
    std::vector<Link> links;
};

class OVQuireTextEditLinkTest : public OVQuireTextEditTest,
                                public testing::WithParamInterface<LinkCase>
{
};

// Linking may only add link records: the text read back must equal the text put in, character for
// character.
TEST_P(OVQuireTextEditLinkTest, SetTextKeepsTheTextAndLinksEveryAddress)
{
    const LinkCase& c = GetParam();
    HostedEdit edit;
    edit.SetText(c.text);
    EXPECT_EQ(edit.GetText(), c.text);
    EXPECT_EQ(Links(edit), c.links);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OVQuireTextEditLinkTest,
    testing::Values(
        LinkCase{"Plain", "no address", {}}, LinkCase{"Www", "see www.x", {{4, 9, "http://www.x"}}},
        LinkCase{"WwwAtTheEndAfterAReturn", "one\rwww.x.org/a", {{4, 15, "http://www.x.org/a"}}},
        LinkCase{"HttpsFoundOnce", "https://a", {{0, 9, "https://a"}}},
        LinkCase{"EveryKind",
                 "mail mailto:me or www.b, https://c and http://d",
                 {{5, 14, "mailto:me"},
                  {18, 24, "http://www.b,"},
                  {25, 34, "https://c"},
                  {39, 47, "http://d"}}}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

TEST_F(OVQuireTextEditTest, ANewTextTakesTheOldLinksAway)
{
    HostedEdit edit;
    edit.SetText("see www.x and www.y");
    // This text is about as long as the first, so a link left behind would still lie within its
    // length and be found by the probe.
    edit.SetText("plain words here now");
    EXPECT_EQ(edit.GetText(), "plain words here now");
    EXPECT_EQ(Links(edit), std::vector<Link>{});
    // Not even an emptied record is left before the text.
    quire_link stale{};
    EXPECT_FALSE(quire_get_link(edit.GetQuireText()->GetQuireRef(), quire_link_table::source, -1,
                                true, &stale));
    // Passing through an empty text must leave the field able to link again, with offsets counted
    // from the new start.
    edit.SetText("");
    edit.SetText("ab www.z");
    EXPECT_EQ(Links(edit), (std::vector<Link>{{3, 8, "http://www.z"}}));
}

TEST_F(OVQuireTextEditTest, AClickInsideALinkOpensItsTarget)
{
    HostedEdit edit;
    edit.Setup(edit.mBounds, "see www.x.org now", true);
    edit.Activate();

    // Offset 1 is in "see", outside the link, which covers 4 to 13.
    edit.ClickAt(PointAt(edit, 1));
    EXPECT_TRUE(mOpened.empty());
    // Just before the link's first character the caret is not inside it.
    edit.ClickAt(PointAt(edit, 4));
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(4, 4));
    EXPECT_TRUE(mOpened.empty());

    // Offset 7 is well inside the link. The list is never emptied during the test, so its single
    // entry also proves that the earlier clicks opened nothing.
    edit.ClickAt(PointAt(edit, 7));
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(7, 7));
    EXPECT_EQ(mOpened, std::vector<std::string>{"http://www.x.org"});
}

TEST_F(OVQuireTextEditTest, WithNoLauncherAClickOnALinkOpensNothing)
{
    // Removes the launcher that SetUp installed. The click must still place the caret, so a
    // missing launcher costs only the opening of the link.
    OVApplicationLauncher::DeleteInstance();
    HostedEdit edit;
    edit.Setup(edit.mBounds, "www.x.org", true);
    edit.ClickAt(PointAt(edit, 3));
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(3, 3));
}

// ---- Setup and layout ----

TEST_F(OVQuireTextEditTest, SetupSetsTheModeAndTextThenLaysTheFieldOut)
{
    HostedEdit edit;
    // Notifications are matched by the sender's address, and a base class pointer can differ from
    // a pointer to the whole object. The cast picks the interface address.
    NotificationRecorder posts({kCheckMaxScrollNotification},
                               static_cast<const OVTextInterface*>(edit.GetQuireText()));
    // These hold before any Setup: a new field is multi-line.
    EXPECT_TRUE(edit.IsMultiLine());
    EXPECT_EQ(edit.GetTag(), 5);

    const OVGenericRect<int> bounds{10, 20, 200, 60};
    edit.Setup(bounds, "www.a b", true);
    EXPECT_EQ(edit.mUpdatedBounds, std::vector<OVGenericRect<int>>{bounds});
    // The frame {10, 20, 200, 60} inset by 3 starts at 13, 23 and is 200 - 6 = 194 wide.
    EXPECT_EQ(Place(edit), (std::vector<int>{13, 23, 194}));
    EXPECT_EQ(posts.Count(kCheckMaxScrollNotification), 1u);
    EXPECT_EQ(Links(edit).size(), 1u);

    // A single line is at least 1000 wide whatever its bounds.
    edit.Setup(bounds, "short", false);
    EXPECT_FALSE(edit.IsMultiLine());
    // The bounds would give 194, which is below the minimum, so 1000 is used. The position does
    // not depend on the mode.
    EXPECT_EQ(Place(edit), (std::vector<int>{13, 23, 1000}));
}

TEST_F(OVQuireTextEditTest, ASingleLineAsLongAsItsTextIsTheTextsWidth)
{
    HostedEdit edit;
    edit.SetFont(FieldFont());
    const std::string text(200, 'm');
    edit.Setup(edit.mBounds, text, false);
    // Measured with the same font and graphics as the field, so the two widths can be compared
    // exactly.
    const int width = edit.GetQuireText()->GetGraphics().MeasureText(text, FieldFont()).mWidth;
    // Makes sure the text is wider than the 1000 minimum; otherwise the next check would test the
    // minimum and not the text.
    ASSERT_GT(width, 1000);
    EXPECT_EQ(edit.GetQuireText()->GetWrapRect().mWidth, width);
}

// ---- Typing ----

TEST_F(OVQuireTextEditTest, EnterInASingleLineFieldDoesNothing)
{
    HostedEdit edit;
    edit.Setup(edit.mBounds, "one", false);
    MessageLog log(edit);
    edit.Select(kDocumentEndSpec, false);
    // The key comes in two forms, the named Enter key and a return character, and both must be
    // swallowed. With no text change there must be no modified message either.
    edit.TypeKey(OVKey(OVKey::kEnterKey));
    edit.TypeKey(OVKey('\r', 36));
    EXPECT_EQ(edit.GetText(), "one");
    EXPECT_TRUE(log.mNames.empty());
}

TEST_F(OVQuireTextEditTest, EachTypedKeyIsReportedAndEnterBreaksAMultiLineField)
{
    HostedEdit edit;
    edit.Setup(edit.mBounds, "one", true);
    MessageLog log(edit);
    edit.Select(kDocumentEndSpec, false);
    // Enter adds a return character here and counts as an edit like any letter, so two keys give
    // two messages.
    edit.TypeKey(OVKey(OVKey::kEnterKey));
    edit.TypeKey(OVKey('t', 17));
    EXPECT_EQ(edit.GetText(), "one\rt");
    EXPECT_EQ(log.mNames, (std::vector<std::string>{OVQuireTextEdit::kEditModifiedMessage,
                                                    OVQuireTextEdit::kEditModifiedMessage}));
}

TEST_F(OVQuireTextEditTest, TypingPastTheWidthWidensASingleLineInsteadOfWrapping)
{
    HostedEdit edit;
    edit.SetFont(FieldFont());
    edit.Setup(edit.mBounds, "", false);
    // An empty single line starts at the minimum width, so the width found after typing must be
    // the result of the keys.
    ASSERT_EQ(edit.GetQuireText()->GetWrapRect().mWidth, 1000);
    for (int i = 0; i < 160; ++i)
        edit.TypeKey(OVKey('m', 46));

    const std::string text = edit.GetText();
    ASSERT_EQ(text.size(), 160u);
    const int width = edit.GetQuireText()->GetGraphics().MeasureText(text, FieldFont()).mWidth;
    // Guards the check below: 160 characters have to pass the minimum for the widening to show.
    ASSERT_GT(width, 1000);
    EXPECT_EQ(edit.GetQuireText()->GetWrapRect().mWidth, width);
    // Still one line: the last character sits on the first one's line.
    const OVQuireText& quire = *edit.GetQuireText();
    EXPECT_EQ(quire.GetLineRect(false, false, OVTextPosition(159)).mY,
              quire.GetLineRect(false, false, OVTextPosition(0)).mY);
}

TEST_F(OVQuireTextEditTest, PastedStylingBecomesTheFieldFontAtTheNextKey)
{
    // A styled scrap in another font and size, bold.
    OVQuireText source(nullptr, nullptr);
    SetText(source, "styled");
    OVFontDesc other = OVFontDesc::MakeFont("Courier Prime");
    other.SetSize(20);
    other.SetStyle(1);
    // The scrap differs from the field in font, size and weight, so each of the three can be seen
    // to be reset.
    source.ApplyFontDesc(other, kDocumentRangeSpec, 0);
    OVTextCommand::CopyToClipboard(source, kDocumentRangeSpec);

    HostedEdit edit;
    edit.SetFont(FieldFont(12));
    edit.Setup(edit.mBounds, "plain ", true);
    edit.Select(kDocumentEndSpec, false);
    // Runs the paste command directly on the text and not through the field's ExecuteCommand, so
    // the scrap keeps its styling, unlike in the paste test further down.
    ASSERT_TRUE(OVPasteCommand(edit.GetTextInterface()).Execute());
    ASSERT_EQ(edit.GetText(), "plain styled");
    // A size is valid only if the whole range shares it. Here 12 and 20 are mixed, which proves
    // that the foreign styling really arrived.
    ASSERT_FALSE(edit.GetQuireText()->GetFontDesc(kDocumentRangeSpec).IsSizeValid());

    // One more key brings the entire text, not just the new character, back to the field font.
    edit.TypeKey(OVKey('!', 18));
    EXPECT_EQ(edit.GetText(), "plain styled!");
    const OVFontDesc font = edit.GetQuireText()->GetFontDesc(kDocumentRangeSpec);
    EXPECT_TRUE(font.IsFontValid());
    EXPECT_EQ(font.GetFont(), kFieldFont);
    EXPECT_TRUE(font.IsSizeValid());
    EXPECT_EQ(font.GetSize(), 12);
    // The first check says that the bold bit is uniform over the range, the second that it is off.
    // The second alone could not rule out a mixed text.
    EXPECT_EQ(font.GetValidStyles() & 1, 1);
    EXPECT_EQ(font.GetStyle() & 1, 0);
}

TEST_F(OVQuireTextEditTest, NavigationKeysGoThroughTheFieldsKeyHandlers)
{
    HostedEdit edit;
    edit.Setup(edit.mBounds, "abc", true);
    const OVKeyEvent right(OVKey("RightArrow"));
    // No factory installed: the key goes nowhere.
    edit.HandleNavigationKey(right);
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(0, 0));

    // Once the factory is set, the same event moves the caret by one each time, from 0 to 2, and
    // types nothing.
    edit.SetKeyHandlerFactory(new OVKeyHandlerFactory());
    edit.HandleNavigationKey(right);
    edit.HandleNavigationKey(right);
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(2, 2));
    EXPECT_EQ(edit.GetText(), "abc");
}

TEST_F(OVQuireTextEditTest, ADragSelectsThroughTheFieldsMouseListener)
{
    HostedEdit edit;
    edit.Setup(edit.mBounds, "one two three", true);
    edit.Activate();
    // The point is worked out anew for each offset from the text as laid out by Setup.
    const auto event = [&](int offset) {
        return OVMouseEvent(false, false, false, 0, 1, PointAt(edit, offset), false);
    };
    // The order matters: the press fixes the anchor at 1, the drag extends to 6 and the release
    // ends it. Press and release go to the listener, while the drag goes in through the field.
    edit.GetMouseListener()->MouseDown(event(1));
    edit.MouseDragged(event(6));
    edit.GetMouseListener()->MouseUp(event(6));
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(1, 6));
}

// ---- Messages ----

TEST_F(OVQuireTextEditTest, EscapeFocusAndTabReachTheHost)
{
    HostedEdit edit;
    MessageLog log(edit);
    edit.SendEscape();
    edit.SendLoseFocus();
    edit.SendTabKey(true);
    // The Tab name is written out literally, which pins the text of the message name that hosts
    // see.
    EXPECT_EQ(log.mNames,
              (std::vector<std::string>{OVQuireTextEdit::kEscapeKeyMessage,
                                        OVQuireTextEdit::kLoseFocusMessage, "Tab Key Received"}));
    EXPECT_TRUE(log.mShift);
    // A second Tab without Shift shows that the flag is carried by each message and is not simply
    // left set.
    edit.SendTabKey(false);
    EXPECT_FALSE(log.mShift);
}

// ---- Commands ----

TEST_F(OVQuireTextEditTest, UndoAndRedoAreDisabledWithTheirNothingTitles)
{
    HostedEdit edit;
    struct Case
    {
        int tag;
        const char* title;
    };
    // Both rows start with the title "Undo Typing" and an unset state, so a title or state that
    // was left alone would be noticed.
    for (const Case& c : {Case{11, "Can't Undo"}, Case{28, "Can't Redo"}}) {
        SCOPED_TRACE(c.tag);
        std::string title = "Undo Typing";
        int enabled = -1;
        OVCommandUIObject item(new TitleItem(c.tag, title, enabled));
        // True means that the field has dealt with the item, even though it disables it; the
        // caller need not look for another handler.
        EXPECT_TRUE(edit.ValidateCommand(item));
        EXPECT_EQ(enabled, 0);
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(OVQuireTextEditTest, AnApplicationThatKeepsTitlesLeavesTheUndoTitleAlone)
{
    // The fixture's application goes first, so that the title-keeping one takes its place before
    // the field is made and validates anything.
    mApp.reset();
    TitleKeepingApp app;
    HostedEdit edit;
    std::string title = "Undo";
    int enabled = -1;
    OVCommandUIObject item(new TitleItem(11, title, enabled));
    EXPECT_TRUE(edit.ValidateCommand(item));
    // Keeping titles affects the wording only: the item is still disabled.
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(title, "Undo");
}

TEST_F(OVQuireTextEditTest, OtherCommandsAreTheTextPanesOwn)
{
    HostedEdit edit;
    edit.Setup(edit.mBounds, "some words", true);
    std::string title;
    int enabled = -1;
    // Select all goes through the same two calls as any command: validation enables the item, then
    // execution selects all 10 characters of "some words".
    OVCommandUIObject selectAll(new TitleItem(16, title, enabled));
    EXPECT_TRUE(edit.ValidateCommand(selectAll));
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(edit.ExecuteCommand(16));
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(0, 10));

    // An id no factory knows.
    OVCommandUIObject unknown(new TitleItem(9999, title, enabled));
    // False from both calls tells the caller that the command was not handled here, so it may be
    // offered elsewhere.
    EXPECT_FALSE(edit.ValidateCommand(unknown));
    EXPECT_FALSE(edit.ExecuteCommand(9999));
}

TEST_F(OVQuireTextEditTest, PasteTakesThePlainTextInTheFieldFont)
{
    OVQuireText source(nullptr, nullptr);
    SetText(source, "BIG");
    OVFontDesc big = OVFontDesc::MakeSize(24);
    // Size 24 on the scrap against 12 in the field makes any styling that slips through visible as
    // a mixed size.
    source.ApplyFontDesc(big, kDocumentRangeSpec, 0);
    OVTextCommand::CopyToClipboard(source, kDocumentRangeSpec);

    HostedEdit edit;
    edit.SetFont(FieldFont(12));
    edit.Setup(edit.mBounds, "small ", true);
    edit.Select(kDocumentEndSpec, false);
    // Through the field's own command the text arrives already in the field font, with no further
    // key needed to reset it.
    EXPECT_TRUE(edit.ExecuteCommand(14));
    EXPECT_EQ(edit.GetText(), "small BIG");
    // The caret ends after the pasted text: 6 characters of "small " and 3 of "BIG" make 9.
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(9, 9));
    const OVFontDesc font = edit.GetQuireText()->GetFontDesc(kDocumentRangeSpec);
    EXPECT_TRUE(font.IsSizeValid());
    EXPECT_EQ(font.GetSize(), 12);
}

// ---- Focus, words and drawing ----

TEST_F(OVQuireTextEditTest, ActivationMakesTheFieldTheTextsDisplay)
{
    HostedEdit edit;
    OVQuireText& text = *edit.GetQuireText();
    edit.Activate();
    EXPECT_TRUE(text.IsActive());
    // The cast gives the address of the field's display base, the type the text holds, so that the
    // pointers compare like for like.
    EXPECT_EQ(text.GetDisplay(), static_cast<OVDrawPrepMgr*>(&edit));
    edit.Deactivate();
    EXPECT_FALSE(text.IsActive());
    // The text must let go of the field, or it would keep a pointer to a display that is no longer
    // active.
    EXPECT_EQ(text.GetDisplay(), nullptr);
}

TEST_F(OVQuireTextEditTest, ADoubleClickPointSelectsItsWord)
{
    HostedEdit edit;
    edit.Setup(edit.mBounds, "one two three", true);
    // Offset 5 is the "w" of "two". The selection runs from 4 to 7 and leaves out the spaces on
    // both sides.
    edit.SelectWordAtPoint(PointAt(edit, 5));
    EXPECT_EQ(edit.GetSelection(), OVGenericRange<int>(4, 7));
}

TEST_F(OVQuireTextEditTest, AnActiveFieldDrawsItsTextOnWhiteAndAnInactiveOneOnlyItsFrame)
{
    const OVGenericRect<int> bounds{0, 0, 200, 30};
    // Inside the frame, where the text stands.
    const OVGenericRect<int> inside{4, 4, 192, 22};
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        HostedEdit edit(bounds);
        edit.SetFont(FieldFont());
        edit.Setup(bounds, "MMMMMMMM", true);

        QImage image(bounds.mWidth, bounds.mHeight, QImage::Format_ARGB32);
        // Red marks pixels that nobody has painted, as neither the white background nor dark text
        // can produce it.
        image.fill(Qt::red);
        {
            // The inner scope ends the painting before the image is read. The graphics object is
            // declared after the painter it draws with, so it is destroyed first.
            QPainter painter(&image);
            OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 200, 30)));
            edit.Draw(graphics, active);
        }
        int red = 0;
        // Counts the pixels still red inside the frame, in an area of 192 by 22 that keeps 4 clear
        // of every edge.
        for (int y = inside.mY; y < inside.mY + inside.mHeight; ++y)
            for (int x = inside.mX; x < inside.mX + inside.mWidth; ++x)
                red += image.pixel(x, y) == QColor(Qt::red).rgb() ? 1 : 0;
        const int dark = QuireImageSurface::DarkPixels(image, inside);
        if (active) {
            // No red left means that the background was filled completely; the dark pixels then
            // show that text was drawn over it.
            EXPECT_EQ(red, 0);
            EXPECT_GT(dark, 0);
        } else {
            // All 192 * 22 = 4224 pixels must be untouched, so an inactive field paints neither
            // background nor text there.
            EXPECT_EQ(red, inside.mWidth * inside.mHeight);
        }
        // The frame is drawn either way.
        EXPECT_NE(image.pixel(0, 15), QColor(Qt::red).rgb());
    }
}

} // namespace
