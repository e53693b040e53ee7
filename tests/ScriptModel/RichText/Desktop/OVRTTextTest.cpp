/*
 * Tests the rich text object as a user would drive it: edits and typed keys go in, and text,
 * paragraph runs or pixels are checked. The capitalization source is static and shared by all
 * texts, so the fixture clears it after each test. The last test takes a typed document through a
 * stream and draws its second page on an image surface. To do so it has to write, rewind, read,
 * attach a surface, scroll and refresh in that order.
 */
#include "OVRTText.h"

#include "OVDocumentRangeSpec.h"
#include "OVIDataStream.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVRangeSpec.h"
#include "QuireDocuments.h"
#include "QuireImageSurface.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OVRTTextTest : public QuireTextTest
{
protected:
    // A source installed by one test would otherwise still be there in the next, whose texts
    // expect none.
    ~OVRTTextTest() override { OVRTText::SetCapitalizationSource(nullptr); }

    static void Type(OVQuireText& text, const std::string& keys)
    {
        for (const char c : keys) {
            // The cast keeps characters above 0x7F from turning into negative key codes where char
            // is signed.
            OVKeyEvent event(OVKey(static_cast<unsigned char>(c), 0));
            text.KeyDown(event);
        }
    }

    StFakePrintFactory mPrinter;
};

TEST_F(OVRTTextTest, ItsParagraphRunsFollowTheEditsOfItsOwnText)
{
    OVRTText text(nullptr, nullptr, nullptr);
    SetText(text, "one\rtwo\rthree");
    ASSERT_EQ(text.GetParagraphDataMgr(), text.GetRunMgr());
    ASSERT_EQ(text.GetRunMgr()->GetText(), &text);
    // With the returns counted, "one" fills [0, 4) and "two" [4, 8), so the run covers exactly the
    // second paragraph.
    text.GetRunMgr()->SetRunData(OVTextParagraphRun({4, 8}), 4);

    // The engine's text-changed notice reaches the manager: typing in the
    // first paragraph moves the run of the second.
    text.ReplaceText("new ", OVRangeSpec(0, 0), false, false);
    ASSERT_EQ(text.GetRunMgr()->GetRunCount(), 1u);
    // Four characters went in at 0, so [4, 8) becomes [8, 12).
    EXPECT_EQ(text.GetRunMgr()->GetRun(0)->GetRange(), OVGenericRange<int>(8, 12));
}

TEST_F(OVRTTextTest, TypedSentencesAreCapitalizedOnlyWhenTheApplicationSaysSo)
{
    {
        OVRTText text(nullptr, nullptr, nullptr);
        text.SetWrapRect(text.GetPageBounds());
        Type(text, "hi there. next");
        // No source is installed at this point, and the text must stay as typed.
        EXPECT_EQ(Text(text), "hi there. next");
    }
    OVRTText::SetCapitalizationSource([] { return true; });
    OVRTText text(nullptr, nullptr, nullptr);
    text.SetWrapRect(text.GetPageBounds());
    Type(text, "hi there. next");
    // Both the first letter of the text and the one after the full stop and space are raised.
    EXPECT_EQ(Text(text), "Hi there. Next");
}

TEST_F(OVRTTextTest, InputKeysAreLettersOrInAReadOnlyTextAllButTheArrows)
{
    OVRTText text(nullptr, nullptr, nullptr);
    struct Case
    {
        bool mReadOnly;
        OVKeyEvent mEvent;
        bool mInput;
    };
    const OVKey letter('a', 0);
    // In an editable text only a letter counts, and not when either of the first two event flags
    // is set; digits, punctuation and page keys are refused. In a read-only text the page key and
    // the full stop count as well, and only the arrows are left out.
    const Case cases[] = {
        {false, OVKeyEvent(letter), true},
        {false, OVKeyEvent(OVKey(0x8E, 0)), true}, // e acute
        {false, OVKeyEvent(OVKey('7', 0)), false},
        {false, OVKeyEvent(OVKey('.', 0)), false},
        {false, OVKeyEvent(true, false, false, 0, letter), false},
        {false, OVKeyEvent(false, true, false, 0, letter), false},
        {false, OVKeyEvent(OVKey(OVKey::kFirstPageKey + 2)), false},
        {true, OVKeyEvent(OVKey(OVKey::kFirstPageKey + 2)), true},
        {true, OVKeyEvent(OVKey('.', 0)), true},
        {true, OVKeyEvent(OVKey(OVKey::kFirstArrowKey)), false},
        {true, OVKeyEvent(OVKey(OVKey::kFirstArrowKey + 3)), false},
    };
    for (const Case& c : cases) {
        // All cases share one text, so each sets the mode both ways instead of relying on the case
        // before.
        text.SetReadOnly(c.mReadOnly);
        EXPECT_EQ(text.IsCharacterInputKey(c.mEvent), c.mInput)
            << c.mEvent.GetKey().GetName() << (c.mReadOnly ? " read-only" : "");
    }
}

// Two pages typed into a rich text come back from its stored form, and the
// second page shows its label in the header at the top right.
TEST_F(OVRTTextTest, ATypedTextReadBackShowsPageTwosLabelInItsHeader)
{
    OVRTText written(nullptr, nullptr, nullptr);
    written.SetPageView();
    written.SetWrapRect(written.GetPageBounds());
    for (int i = 0; i < 100; ++i)
        Type(written, "Line " + std::to_string(i) + "\r");
    // A hundred short paragraphs must run over one page, or there would be no second header to
    // look at.
    ASSERT_GE(written.GetPageCount(true), 2);
    OVMemObject memory(4096, 4096);
    {
        OVODataStream out(memory);
        out.WriteObject(written);
    }
    // Writing left the position behind the last byte; reading has to begin at the first.
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVRTText text(nullptr, nullptr, nullptr);
    in.ReadObject(text);
    EXPECT_EQ(Text(text), Text(written));
    text.SetPageView();
    ASSERT_GE(text.GetPageCount(true), 2);

    QuireImageSurface* surface = nullptr;
    // 612 by 792 points is a US Letter page, so one whole page fits the surface.
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 612, 792}, &surface);
    text.SetPaintSurface(handle, 0);
    text.SetWrapRect(text.GetPageBounds());
    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    const int pageTop = 792 + info.f10;
    text.ScrollTo({0, pageTop});
    // If the scroll stopped short, the rectangles below would look at the wrong part of the page,
    // so the position is checked before drawing.
    ASSERT_EQ(text.GetScrollPosition().mY, pageTop);
    text.Refresh();
    // The label must leave marks in a box 50 wide and 16 high starting at (480, 36). The strip to
    // its left, up to x = 470, must be blank, which shows that nothing else is drawn at that
    // height.
    EXPECT_GT(surface->DarkPixels({480, 36, 50, 16}), 10);
    EXPECT_EQ(surface->DarkPixels({0, 30, 470, 26}), 0);
    // Locals are destroyed in reverse order, so the surface handle goes before the text. Detaching
    // first keeps the text from holding on to it.
    text.DetachPaintSurface();
}

} // namespace
