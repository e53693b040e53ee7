/*
 * Checks copying a range of an OVQuireText into a scrap, pasting a scrap, and pasting the
 * serialized bytes of one. The helpers build a scrap by hand, choose its smart copy-paste state,
 * and stream it into a memory object that is rewound so that PasteMemory can read it from the
 * first byte. The pasting tests start from a short text, paste at a known range and compare the
 * whole resulting string, in which \r ends a paragraph. Where the bytes are malformed, the text
 * must also be the same after the exception as before it.
 */
#include "QuireTextTestSupport.h"

#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVQuireScrapBase.h"
#include "OVQuireScrapText.h"
#include "OVSelectionRangeSpec.h"
#include "OVSmartCopyPasteState.h"
#include "OVUndoMgr.h"
#include "QuireAttributes.h"
#include "QuireSelection.h"
#include "StUndoGroup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The helpers are static because they keep nothing between calls; a test holds the scraps and
// bytes it makes.
class OVQuireTextClipboardTest : public QuireTextTest
{
protected:
    // The bytes were not cut out of a longer text, so nothing can be worked out about their
    // surroundings and the caller has to supply the state.
    static std::unique_ptr<OVQuireScrapText> ScrapOf(const std::string& bytes,
                                                     const OVSmartCopyPasteState& state)
    {
        auto scrap = std::make_unique<OVQuireScrapText>();
        auto* text = new OVQuireText(nullptr, nullptr);
        // The text is filled through the same pointer after the scrap has received it, so the
        // scrap must refer to this very object for the bytes to show up in a paste.
        scrap->SetText(text);
        SetText(*text, bytes);
        scrap->SetSmartCopyPasteState(state);
        return scrap;
    }

    // The state of a word that had a blank on both sides, as BOLD has in "one BOLD two".
    static OVSmartCopyPasteState Separated()
    {
        OVSmartCopyPasteState state;
        state.mSeparatedBefore = true;
        state.mSeparatedAfter = true;
        return state;
    }

    // The scrap as the clipboard holds it: one framed object.
    static std::unique_ptr<OVMemObject> BytesOf(OVStreamObject& scrap)
    {
        auto memory = std::make_unique<OVMemObject>(256, 256);
        {
            // The stream's scope ends before the rewind, so nothing it does on destruction can
            // move the position afterwards.
            OVOStream out(*memory);
            out.WriteObject(scrap);
        }
        // Writing leaves the position behind the object; without the rewind a reader would start
        // at the end.
        memory->SetPosition(0);
        return memory;
    }
};

// A scrap of another kind, with fields of its own after the plain ones.
class ScriptKindScrap : public OVQuireScrapText
{
public:
    ScriptKindScrap() { mKind = kScriptScrap; }
    void Write(OVOStream& stream) override
    {
        // The base fields go first, so a reader that knows just the plain layout finds them where
        // it expects them and has the two extra values left over.
        OVQuireScrapText::Write(stream);
        stream.WriteLong(1234);
        stream.WriteStdString("scene data");
    }
};

// ---- Copying ----

TEST_F(OVQuireTextClipboardTest, AScrapHoldsTheRangeWithItsStylesAndWhereItSat)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one BOLD two");
    SetStyleEntry(text, 4, 8, kQuireBold);

    // Offsets 4 to 8 are half open and cover BOLD; the blanks at 3 and 8 on either side are why
    // both separated flags come out true below. In the copy the bold run starts again from 0,
    // giving 0 to 4.
    const std::unique_ptr<OVQuireScrapText> scrap = text.CopyToNewScrap(OVRangeSpec(4, 8));
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(scrap->GetKind(), OVQuireScrapBase::kPlainScrap);
    const auto& copy = dynamic_cast<const OVQuireText&>(*scrap->GetText());
    EXPECT_EQ(Text(copy), "BOLD");
    EXPECT_TRUE(HasStyleEntry(copy, 0, 4, kQuireBold));
    EXPECT_TRUE(scrap->GetSmartCopyPasteState() == OVSmartCopyPasteState(text, OVRangeSpec(4, 8)));
    EXPECT_TRUE(scrap->GetSmartCopyPasteState().mSeparatedBefore);
    EXPECT_TRUE(scrap->GetSmartCopyPasteState().mSeparatedAfter);
    EXPECT_EQ(Text(text), "one BOLD two");
}

TEST_F(OVQuireTextClipboardTest, APlainTextMakesAPlainScrapWhateverTheSource)
{
    OVQuireText text(nullptr, nullptr);
    ScriptKindScrap source;
    // A scrap made this way has no text yet, which is why GetText is null; its kind follows the
    // text that creates it and not the source passed in.
    const std::unique_ptr<OVQuireScrapText> scrap = text.CreateScrap(&source);
    ASSERT_NE(scrap, nullptr);
    EXPECT_EQ(scrap->GetKind(), OVQuireScrapBase::kPlainScrap);
    EXPECT_EQ(scrap->GetText(), nullptr);
}

// ---- Pasting a scrap ----

TEST_F(OVQuireTextClipboardTest, AScrapWithoutAMarkPastedOverAWholeParagraphKeepsTheMark)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "aaa\rbbb\rccc");
    const std::unique_ptr<OVQuireScrapText> plain = ScrapOf("XY", OVSmartCopyPasteState());
    // The range 4 to 8 is "bbb" with its return at 7. The two characters XY take its place and the
    // return stays, so the pasted range is 4 to 6 and the caret ends at 6, before the mark.
    EXPECT_EQ(text.PasteScrap(*plain, OVRangeSpec(4, 8)), OVGenericRange<int>(4, 6));
    EXPECT_EQ(Text(text), "aaa\rXY\rccc");
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(6, 6));

    // A scrap that brings its own mark replaces the old one.
    const std::unique_ptr<OVQuireScrapText> paragraph = ScrapOf("PQ\r", OVSmartCopyPasteState());
    // The second paragraph is now "XY" and its return, offsets 4 to 7. PQ comes with a return, so
    // keeping the old one as well would leave an empty paragraph.
    text.PasteScrap(*paragraph, OVRangeSpec(4, 7));
    EXPECT_EQ(Text(text), "aaa\rPQ\rccc");
}

TEST_F(OVQuireTextClipboardTest, ThePasteOfAScrapIsUndoneWithItsStyles)
{
    OVUndoMgr undo;
    OVQuireText text(&undo, nullptr);
    SetText(text, "one two");
    std::unique_ptr<OVQuireScrapText> scrap = ScrapOf("BIG", OVSmartCopyPasteState());
    SetStyleEntry(dynamic_cast<OVQuireText&>(*scrap->GetText()), 0, 3, kQuireBold);
    {
        // The group has to close before the undo count is read; the paste with its styles then
        // forms a single step.
        StUndoGroup group(&text, OVQuireText::kUndoReplace);
        text.PasteScrap(*scrap, OVRangeSpec(4, 7));
    }
    EXPECT_EQ(Text(text), "one BIG");
    EXPECT_TRUE(HasStyleEntry(text, 4, 7, kQuireBold));
    ASSERT_EQ(undo.GetUndoCount(), 1);
    undo.Undo();
    EXPECT_EQ(Text(text), "one two");
    // Drops the remaining steps while the text still exists: locals are destroyed in reverse
    // order, so the text goes before the undo manager.
    undo.Clear();
}

// One paste of "word" into "one two.": whether the scrap has both separated flags, the caret
// offset, and the whole text expected afterwards. The name becomes part of the test's name.
struct SmartPasteCase
{
    const char* name;
    bool separated;
    int offset;
    const char* after;
};

// WithParamInterface is used instead of TestWithParam because the base fixture already derives
// from testing::Test, and a second Test base would be ambiguous.
class OVQuireTextSmartPasteTest : public OVQuireTextClipboardTest,
                                  public testing::WithParamInterface<SmartPasteCase>
{
};

TEST_P(OVQuireTextSmartPasteTest, BlanksKeepTheWordsApart)
{
    const SmartPasteCase& c = GetParam();
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one two.");
    const std::unique_ptr<OVQuireScrapText> scrap =
        ScrapOf("word", c.separated ? Separated() : OVSmartCopyPasteState());
    // The range is a bare caret. A blank is added just on a side where the word would touch
    // another: at 3 the text already has a blank after the caret, so one goes in front; at 4 it
    // goes behind; at 1, inside "one", both sides get one.
    text.PasteScrap(*scrap, OVRangeSpec(c.offset));
    EXPECT_EQ(Text(text), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, OVQuireTextSmartPasteTest,
    testing::Values(SmartPasteCase{"AfterAWord", true, 3, "one word two."},
                    SmartPasteCase{"BeforeAWord", true, 4, "one word two."},
                    SmartPasteCase{"InsideAWord", true, 1, "o word ne two."},
                    SmartPasteCase{"BeforeAFullStop", true, 7, "one two word."},
                    // None at offset 0 or at the end of the text.
                    SmartPasteCase{"AtTheStart", true, 0, "word one two."},
                    SmartPasteCase{"AtTheEndAfterAFullStop", true, 8, "one two.word"},
                    SmartPasteCase{"NotSeparatedInItsSource", false, 3, "oneword two."}),
    [](const testing::TestParamInfo<SmartPasteCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs each name to be
        // unique, hence names without blanks.
        return std::string(info.param.name);
    });

// ---- Pasting bytes ----

TEST_F(OVQuireTextClipboardTest, BytesOfAScrapArePasted)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one two");
    std::unique_ptr<OVQuireScrapText> scrap = ScrapOf("more", Separated());
    const std::unique_ptr<OVMemObject> bytes = BytesOf(*scrap);
    // Five characters for a four-letter word: the blank added in front belongs to the returned
    // range.
    EXPECT_EQ(text.PasteMemory(*bytes, OVRangeSpec(3)), OVGenericRange<int>(3, 8));
    EXPECT_EQ(Text(text), "one more two");
}

TEST_F(OVQuireTextClipboardTest, AScrapOfAnotherKindIsPastedAsPlainText)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "ab");
    ScriptKindScrap scrap;
    auto* scrapText = new OVQuireText(nullptr, nullptr);
    scrap.SetText(scrapText);
    SetText(*scrapText, "XYZ");
    // The extra fields of the script kind are in these bytes too, and the paste has to cope with
    // them. No state was set on the scrap, so XYZ goes in without blanks.
    const std::unique_ptr<OVMemObject> bytes = BytesOf(scrap);
    text.PasteMemory(*bytes, OVRangeSpec(1));
    EXPECT_EQ(Text(text), "aXYZb");
}

TEST_F(OVQuireTextClipboardTest, BytesThatAreNoScrapThrowBeforeTheTextChanges)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one two");
    text.SetSelectionRange(OVRangeSpec(0, 3), false);
    // Strings with zero bytes are given an explicit length, since the constructor from a plain
    // literal would stop at the first zero.
    const std::string garbage[] = {
        // The engine data of the text is not the engine's.
        std::string("\x00\x00\x00\x18\x00\x00\x00\x01\x00\x00\x00\x10junkjunkjunkjunk", 28),
        // Frames longer than the bytes.
        std::string("\x7F\xFF\xFF\xFF", 4),
        std::string("\x00\x00\x00\x08\x00\x00\x00\x01\x00\x00\x7F\xFF", 12),
        // Text of another program.
        std::string("Hello, world"),
        // No bytes, and a scrap stored as absent.
        std::string(), std::string("\xFF\xFF\xFF\xFF", 4)};
    for (const std::string& bytes : garbage) {
        OVMemObject memory(64, 64);
        memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        memory.SetPosition(0);
        // Just an OVException passes; another exception type, or none, fails the check. The text
        // is compared after each input, so a partial paste is tied to the bytes that caused it.
        EXPECT_THROW(text.PasteMemory(memory, OVSelectionRangeSpec()), OVException);
        EXPECT_EQ(Text(text), "one two");
    }
}

TEST_F(OVQuireTextClipboardTest, ACountBeyondTheBytesLeftIsRefused)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one two");
    std::unique_ptr<OVQuireScrapText> scrap = ScrapOf("more", Separated());
    // A marker range, so that the count before it can be found and damaged.
    dynamic_cast<OVQuireText&>(*scrap->GetText())
        .GetSpellCheckData()
        ->GetIgnoreRanges()
        .AddRange({0x11223344, 0x55667788});
    const std::unique_ptr<OVMemObject> bytes = BytesOf(*scrap);
    std::string image(bytes->GetData(), static_cast<std::size_t>(bytes->GetLength()));
    // The marker contains no zero byte, so the literal is searched for in full.
    const std::size_t marker = image.find("\x11\x22\x33\x44\x55\x66\x77\x88");
    ASSERT_NE(marker, std::string::npos);
    // Makes sure that the four bytes in front of the marker really are the count of one range,
    // most significant byte first. Otherwise the damage could land in some other field and the
    // test would pass for the wrong reason.
    ASSERT_EQ(image.substr(marker - 4, 4), std::string("\x00\x00\x00\x01", 4));
    // Four bytes replace four, so the lengths of the image and its frames still agree and the
    // count alone is wrong: 2147483647 ranges where one is stored.
    image.replace(marker - 4, 4, "\x7F\xFF\xFF\xFF");

    OVMemObject damaged(64, 64);
    damaged.Write(image.data(), static_cast<std::int32_t>(image.size()));
    damaged.SetPosition(0);
    // A try block instead of EXPECT_THROW, because the message is compared as well as the type.
    try {
        text.PasteMemory(damaged, OVRangeSpec(3));
        ADD_FAILURE() << "the count was taken";
    } catch (const OVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
    EXPECT_EQ(Text(text), "one two");
}

} // namespace
