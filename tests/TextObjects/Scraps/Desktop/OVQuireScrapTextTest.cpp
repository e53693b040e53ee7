/*
 * Checks the scrap that carries copied text together with its smart copy and paste state: the
 * bytes it puts on the clipboard, how they read back, the flags worked out from a copied range,
 * and the returns put into a target before an insertion. A stored scrap is a length, a kind, the
 * framed text and the framed state, so a reader that knows only the first part can step over the
 * rest. The flag and insertion tests are tables of cases run over one fixed text each. The
 * clipboard is shared by the process, so the scrap tests clear it before and after.
 */
#include "QuireTextTestSupport.h"

#include "OVAssert.h"
#include "OVClipboard.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVQuireScrapBase.h"
#include "OVQuireScrapText.h"
#include "OVSmartCopyPasteState.h"
#include "QuireScrapType.h"
#include "StreamTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Puts four bytes together with the highest first, the order of the stored lengths and kinds: 00
// 00 00 0E gives 14. Each byte is made unsigned and 32 bits wide before its shift, so a byte of
// 0x80 or more does not run into the sign bit of an int. The caller makes sure that at + 3 lies
// inside the bytes.
std::int32_t Int32At(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) << 24 |
                                     static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 2]) << 8 |
                                     static_cast<std::uint32_t>(bytes[at + 3]));
}

// Every flag different from its neighbours in both orders, so that a field
// written in the declaration order instead of the stored one shows.
OVSmartCopyPasteState MixedState()
{
    OVSmartCopyPasteState state;
    state.mStartsAtParagraphStart = true;
    state.mEndsAtParagraphEnd = false;
    state.mSeparatedBefore = true;
    state.mSeparatedAfter = false;
    // Set here in the stored order, which gives 1 0 1 0 0 1 0. With this flag after the two return
    // flags the result would be 1 0 1 0 1 0 0, so the two orders cannot be confused.
    state.mWholeSentences = false;
    state.mStartsWithReturn = true;
    state.mEndsWithReturn = false;
    return state;
}

class OVQuireScrapTextTest : public QuireTextTest
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // A scrap of the whole text with the state given.
    static std::unique_ptr<OVQuireScrapText> ScrapOf(const std::string& bytes,
                                                     const OVSmartCopyPasteState& state)
    {
        auto scrap = std::make_unique<OVQuireScrapText>();
        auto* text = new OVQuireText(nullptr, nullptr);
        // The scrap keeps this very object, so filling it through the local pointer afterwards
        // fills the scrap's text.
        scrap->SetText(text);
        SetText(*text, bytes);
        scrap->SetSmartCopyPasteState(state);
        return scrap;
    }

    static std::string TextOf(const OVQuireScrapText& scrap)
    {
        // The scrap must have a text. The reference form of the cast throws when that text is of
        // another class, so a wrong type ends the test there.
        return Text(dynamic_cast<const OVQuireText&>(*scrap.GetText()));
    }
};

// ---- The stored form ----

TEST_F(OVQuireScrapTextTest, APlainScrapOnTheClipboardIsTheFramedKindTextAndState)
{
    std::unique_ptr<OVQuireScrapText> scrap = ScrapOf("Hello there", MixedState());
    OVClipboard::PutStreamObject(kQuireScrapType, *scrap);
    const std::unique_ptr<OVMemObject> stored = OVClipboard::GetData(kQuireScrapType);
    const Bytes bytes = BytesOf(*stored);

    // Has to end the test when it fails, because Int32At reads without checking the size.
    ASSERT_GT(bytes.size(), 12u + 22u);
    // The frame's length does not count its own four bytes.
    EXPECT_EQ(Int32At(bytes, 0), static_cast<std::int32_t>(bytes.size()) - 4);
    EXPECT_EQ(Int32At(bytes, 4), 1);
    const std::int32_t textLength = Int32At(bytes, 8);
    // 12 bytes for the three numbers in front of the text, and 18 for the state: a length of four
    // bytes and seven flags of two, 4 + 14. With a wrong length the slice below would start
    // outside the bytes.
    ASSERT_EQ(static_cast<std::size_t>(12 + textLength + 18), bytes.size());
    // The state: its frame, then starts at paragraph start, ends at paragraph
    // end, separated before and after, whole sentences, starts and ends with
    // return.
    const Bytes state(bytes.begin() + 12 + textLength, bytes.end());
    // 0000000E is 14, the seven flags of two bytes each.
    EXPECT_EQ(state, Hex("0000000E 0001 0000 0001 0000 0000 0001 0000"));

    OVQuireScrapText back;
    OVIStream stream(*stored);
    stream.ReadObject(back);
    EXPECT_EQ(back.GetKind(), OVQuireScrapBase::kPlainScrap);
    EXPECT_TRUE(back.GetSmartCopyPasteState() == MixedState());
    EXPECT_EQ(TextOf(back), "Hello there");
    // Reading has used up exactly what was written, with nothing left behind the state.
    EXPECT_TRUE(stream.IsAtEnd());
}

TEST_F(OVQuireScrapTextTest, EveryFlagReadsBackAsItWasWritten)
{
    // One flag is set in each pass, so a reader that took two of them in another order than the
    // writer would give back a different state. The 7 has to match the number of pointers in the
    // array.
    for (int flag = 0; flag < 7; ++flag) {
        OVSmartCopyPasteState state;
        bool* flags[] = {&state.mStartsAtParagraphStart, &state.mEndsAtParagraphEnd,
                         &state.mSeparatedBefore,        &state.mSeparatedAfter,
                         &state.mStartsWithReturn,       &state.mEndsWithReturn,
                         &state.mWholeSentences};
        *flags[flag] = true;
        OVMemObject memory(64, 64);
        {
            // A scope of its own, so the writer is gone before the same memory is rewound and
            // read.
            OVOStream out(memory);
            out.WriteObject(state);
        }
        memory.SetPosition(0);
        OVSmartCopyPasteState back;
        OVIStream in(memory);
        in.ReadObject(back);
        EXPECT_TRUE(back == state) << "flag " << flag;
    }
}

TEST_F(OVQuireScrapTextTest, AScrapWithoutTextCannotBeWritten)
{
    OVQuireScrapText scrap;
    OVMemObject memory(64, 64);
    OVOStream out(memory);
    // SetText was never called, and the missing text is reported by a thrown OVAssert.
    EXPECT_THROW(scrap.Write(out), OVAssert);
}

TEST_F(OVQuireScrapTextTest, TheBaseReadsOnlyTheKindAndTheFrameSkipsTheRest)
{
    std::unique_ptr<OVQuireScrapText> scrap = ScrapOf("abc", MixedState());
    OVMemObject memory(64, 64);
    {
        OVOStream out(memory);
        out.WriteObject(*scrap);
        // A marker behind the scrap. It reads back as 77 only if ReadObject went on to the end of
        // the frame; had it stopped after the kind, the next four bytes would be the text's
        // length.
        out.WriteLong(77);
    }
    memory.SetPosition(0);
    OVQuireScrapBase base;
    OVIStream in(memory);
    in.ReadObject(base);
    EXPECT_EQ(base.GetKind(), 1);
    std::int32_t after = 0;
    in.ReadLong(after);
    EXPECT_EQ(after, 77);
}

// ---- The state of a copied range ----

struct StateCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    int start;
    int end;
    // Starts at and ends at paragraph start and end, separated before and
    // after, starts and ends with return, whole sentences.
    const char* flags;
};

class OVSmartCopyPasteStateTest : public QuireTextTest,
                                  public testing::WithParamInterface<StateCase>
{
};

// 0         1         2         3
// 0123456789012345678901234567890123456
// One two. Three four.\rNext line.\rLast
constexpr const char* kStateText = "One two. Three four.\rNext line.\rLast";

TEST_P(OVSmartCopyPasteStateTest, FlagsFollowWhereTheRangeSat)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, kStateText);
    const StateCase& c = GetParam();
    const OVSmartCopyPasteState state(text, OVRangeSpec(c.start, c.end));
    // One letter for each flag at a fixed place and a dash where it is off, so a failure shows all
    // seven at once.
    const std::string flags = {
        state.mStartsAtParagraphStart ? 'S' : '-', state.mEndsAtParagraphEnd ? 'E' : '-',
        state.mSeparatedBefore ? 'b' : '-',        state.mSeparatedAfter ? 'a' : '-',
        state.mStartsWithReturn ? 'r' : '-',       state.mEndsWithReturn ? 'R' : '-',
        state.mWholeSentences ? 'W' : '-'};
    EXPECT_EQ(flags, c.flags);
}

// The text has 36 characters with returns at 20 and 31, so its paragraphs are 0 to 21, 21 to 32
// and 32 to 36; ends are exclusive. Characters 4 to 7 are "two" with a blank before and a full
// stop after, which gives both separators and nothing else, while 1 to 6 starts inside "One" and
// stops inside "two", which gives no flag.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OVSmartCopyPasteStateTest,
    testing::Values(
        // A whole paragraph with its return.
        StateCase{"WholeParagraphWithReturn", 0, 21, "SEb--RW"},
        // The whole text: both separators whatever the characters are.
        StateCase{"WholeText", 0, 36, "SEba--W"}, StateCase{"FromStartToMidWord", 0, 2, "S-b----"},
        StateCase{"MidWordToTextEnd", 34, 36, "-E-a---"},
        // A paragraph's text without its return ends at its end.
        StateCase{"ParagraphTextWithoutReturn", 21, 31, "SEba--W"},
        StateCase{"InsideWords", 1, 6, "-------"},
        StateCase{"AWordBetweenABlankAndAFullStop", 4, 7, "--ba---"},
        StateCase{"ASentenceBeforeAReturn", 9, 20, "-Eba--W"},
        StateCase{"ASentenceWithTheBlankBefore", 8, 20, "-Eba--W"},
        StateCase{"FromAReturn", 20, 25, "--bar-W"}, StateCase{"HalfASentence", 9, 14, "--ba---"}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// ---- Making room for whole paragraphs ----

struct AdjustCase
{
    const char* name;
    // Whether the scrap brings the return that closes its own last paragraph; if not, the target
    // has to supply it.
    bool endsWithReturn;
    int offset;
    const char* after;
    // Where the scrap is to go in, counted in the text after the returns were added.
    int answer;
};

class OVQuireScrapAdjustTest : public QuireTextTest, public testing::WithParamInterface<AdjustCase>
{
};

TEST_P(OVQuireScrapAdjustTest, ReturnsGoInAroundTheInsertionPoint)
{
    const AdjustCase& c = GetParam();
    OVQuireText target(nullptr, nullptr);
    SetText(target, "abcd\refgh");
    // Given a state but no text: the answer depends on the flag, the target and the offset alone.
    OVQuireScrapText scrap;
    OVSmartCopyPasteState state;
    state.mEndsWithReturn = c.endsWithReturn;
    scrap.SetSmartCopyPasteState(state);
    EXPECT_EQ(scrap.AdjustInsertOffset(target, c.offset), c.answer);
    EXPECT_EQ(Text(target), c.after);
}

// Offset 2 splits "abcd", so a return goes in before the insertion point, which moves to 3; a
// scrap without a closing return gets a second one behind that point, giving "ab\r\rcd". At offset
// 4 the paragraph's own return is stepped over to 5, and only the closing one is added.
INSTANTIATE_TEST_SUITE_P(
    Offsets, OVQuireScrapAdjustTest,
    testing::Values(AdjustCase{"ParagraphStartWithReturn", true, 5, "abcd\refgh", 5},
                    AdjustCase{"ParagraphStartWithoutReturn", false, 5, "abcd\r\refgh", 5},
                    AdjustCase{"MidParagraphWithoutReturn", false, 2, "ab\r\rcd\refgh", 3},
                    AdjustCase{"MidParagraphWithReturn", true, 2, "ab\rcd\refgh", 3},
                    AdjustCase{"ParagraphEndWithoutReturn", false, 4, "abcd\r\refgh", 5},
                    // The last paragraph has no return to step over: one goes in first.
                    AdjustCase{"TextEndWithReturn", true, 9, "abcd\refgh\r", 10}),
    [](const testing::TestParamInfo<AdjustCase>& info) { return std::string(info.param.name); });

} // namespace
