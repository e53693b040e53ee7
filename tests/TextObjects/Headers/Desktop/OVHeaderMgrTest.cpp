/*
 * Exercises OVHeaderMgr through its public calls: the texts a new manager starts with, the stream
 * it writes and reads, and how it measures heights without laying out the same text twice. Heights
 * of unchanged defaults are shared across the process, so several tests pick a rectangle of their
 * own, and the counters of copies and default texts are compared as differences, not totals. Where
 * a test goes through a stream, an inner block ends the output stream, the position goes back to
 * 0, and a manager then reads the image. StCountBuilds watches the engine itself by swapping a
 * global hook while it lives.
 */
#include "OVHeaderMgr.h"

#include "HeaderFields.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontDesc.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVParagraphDesc.h"
#include "QuireGlobals.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the line builds of documents made while it lives: new documents copy
// the engine's default hooks.
class StCountBuilds
{
public:
    // The hook in force is kept twice: mSaved lets the destructor put it back, and sSaved lets the
    // static Notice, which has no object, call on to it. The count starts from zero with each new
    // counter.
    StCountBuilds() : mSaved(GetQuireGlobals()->default_hooks.builder_notice)
    {
        sSaved = mSaved;
        sBuilds = 0;
        GetQuireGlobals()->default_hooks.builder_notice = Notice;
    }
    // sSaved stays set here, because a document made while the counter lived still has Notice
    // among its copied hooks and must still reach the former hook.
    ~StCountBuilds() { GetQuireGlobals()->default_hooks.builder_notice = mSaved; }
    // A copy would put the hook back a second time, perhaps over a later one.
    StCountBuilds(const StCountBuilds&) = delete;
    StCountBuilds& operator=(const StCountBuilds&) = delete;

    static int Builds() { return sBuilds; }

private:
    static void Notice(quire_document_ref document, quire_line_builder* builder, std::int16_t verb)
    {
        // Calls with another verb are passed on without being counted.
        if (verb == 0)
            ++sBuilds;
        // The former hook may be null; when there is one, it still gets each call, so counting
        // does not change what the engine does.
        if (sSaved)
            sSaved(document, builder, verb);
    }

    decltype(quire_hook_record::builder_notice) mSaved;
    static inline decltype(quire_hook_record::builder_notice) sSaved = nullptr;
    static inline int sBuilds = 0;
};

class OVHeaderMgrTest : public QuireTextTest
{
protected:
    const OVGenericRect<int> mPage = OVGenericRect<int>(0, 0, 612, 792);
    StFakePrintFactory mPrinting;
};

TEST_F(OVHeaderMgrTest, ANewManagerHasThePageFieldAndAPeriodAtTheRightAndABlankFooter)
{
    // Nothing is set first, so these are the constructor's own values.
    OVHeaderMgr headers;
    EXPECT_TRUE(headers.DrawsHeader());
    EXPECT_FALSE(headers.DrawsFooter());
    EXPECT_FALSE(headers.DrawsHeaderOnFirstPage());
    EXPECT_TRUE(headers.DrawsFooterOnFirstPage());
    EXPECT_EQ(headers.GetFirstPageNumber(), 0);

    const OVQuireText& header = headers.GetHeader();
    // The page field shows as "[]" when embedded items are kept in the text and vanishes when the
    // last argument is true, leaving just the period.
    EXPECT_EQ(header.GetText(OVDocumentRangeSpec(), false, false), "[].");
    EXPECT_EQ(header.GetText(OVDocumentRangeSpec(), false, true), ".");
    const OVEmbeddedRef item = header.GetEmbeddedRefAt(OVTextPosition(0));
    EXPECT_EQ(item.GetType(), OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(item.GetValue1(), kHeaderFieldPage);
    EXPECT_EQ(OVEmbeddedHeaderObject(item.GetHandle()).GetText(), "Page #");
    EXPECT_EQ(headers.GetFooter().GetText(OVDocumentRangeSpec(), false, false), " ");

    // The blank footer has the same paragraph and font settings as the header, so text put into it
    // later is set at the right too.
    for (const OVQuireText* text : {&headers.GetHeader(), &headers.GetFooter()}) {
        const OVParagraphDesc paragraph = text->GetParagraphDesc(OVDocumentRangeSpec());
        EXPECT_EQ(paragraph.GetFirstIndent(), 0);
        EXPECT_EQ(paragraph.GetLeftIndent(), 90);
        EXPECT_EQ(paragraph.GetRightIndent(), 522);
        EXPECT_EQ(paragraph.GetAlignment(), kAlignRight);
        const OVFontDesc font = text->GetFontDesc(OVDocumentRangeSpec());
        EXPECT_EQ(font.GetSize(), 12);
        EXPECT_EQ(font.GetStyle(), 0);
        EXPECT_EQ(font.GetTextColor(), kColorBlack);
    }
}

TEST_F(OVHeaderMgrTest, TheStreamHoldsBothTextsFramedThenTheFlagsThenTheFirstPageNumber)
{
    OVHeaderMgr headers;
    // Each flag is the opposite of what a new manager has, and 7 differs from its 0. A value lost
    // in writing or reading would therefore come back as the default and fail below.
    headers.SetDrawHeader(false);
    headers.SetDrawFooter(true);
    headers.SetDrawHeaderOnFirstPage(true);
    headers.SetDrawFooterOnFirstPage(false);
    headers.SetFirstPageNumber(7);
    OVMemObject memory(4096, 4096);
    {
        OVODataStream out(memory);
        headers.Write(out);
    }
    const Bytes bytes = BytesOf(memory);
    // The texts start after the first eight bytes. Each has twelve bytes ahead of it, two longs of
    // -1 and the length of its frame, so the next one begins at 12 plus that length.
    std::size_t at = 8;
    for (int text = 0; text < 2; ++text) {
        ASSERT_GT(bytes.size(), at + 12);
        EXPECT_EQ(BigEndian32(bytes, at), -1);
        EXPECT_EQ(BigEndian32(bytes, at + 4), -1);
        const std::int32_t frame = BigEndian32(bytes, at + 8);
        // Checked before the cast below, where a negative length would turn into a huge offset.
        ASSERT_GT(frame, 0);
        at += 12 + static_cast<std::size_t>(frame);
    }
    // What is left after the two frames is four 16-bit flags and a 32-bit number; comparing up to
    // the end also shows that nothing follows them.
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end()),
              Hex("0000 0001 0001 0000 00000007"));

    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVHeaderMgr read;
    read.Read(in);
    EXPECT_FALSE(read.DrawsHeader());
    EXPECT_TRUE(read.DrawsFooter());
    EXPECT_TRUE(read.DrawsHeaderOnFirstPage());
    EXPECT_FALSE(read.DrawsFooterOnFirstPage());
    EXPECT_EQ(read.GetFirstPageNumber(), 7);
    EXPECT_EQ(read.GetHeader().GetText(OVDocumentRangeSpec(), false, false), "[].");
}

// A manager made for reading skips the default texts; what it reads must be
// what a new manager reads over its defaults.
TEST_F(OVHeaderMgrTest, AManagerMadeForReadingReadsWhatANewOneReads)
{
    OVHeaderMgr written;
    // The empty range at 0 inserts without replacing, so the page field stays and moves behind the
    // five letters and the return, to position 6.
    written.GetHeader().ReplaceText("Draft\r", OVRangeSpec(0, 0), false, false);
    written.GetFooter().ReplaceText("Left\rRight", OVDocumentRangeSpec(), false, false);
    written.SetDrawFooter(true);
    written.SetFirstPageNumber(3);
    OVMemObject memory(4096, 4096);
    {
        OVODataStream out(memory);
        written.Write(out);
    }
    OVHeaderMgr overDefaults;
    OVHeaderMgr forReading{OVHeaderMgr::ForReading()};
    // Both managers read the same image, so the position goes back to 0 before each turn.
    for (OVHeaderMgr* read : {&overDefaults, &forReading}) {
        memory.SetPosition(0);
        OVIDataStream in(memory);
        read->Read(in);
    }
    for (const bool withItems : {false, true}) {
        EXPECT_EQ(forReading.GetHeader().GetText(OVDocumentRangeSpec(), false, withItems),
                  overDefaults.GetHeader().GetText(OVDocumentRangeSpec(), false, withItems));
        EXPECT_EQ(forReading.GetFooter().GetText(OVDocumentRangeSpec(), false, withItems),
                  overDefaults.GetFooter().GetText(OVDocumentRangeSpec(), false, withItems));
    }
    EXPECT_EQ(forReading.GetHeader().GetText(OVDocumentRangeSpec(), false, false), "Draft\r[].");
    const OVEmbeddedRef item = forReading.GetHeader().GetEmbeddedRefAt(OVTextPosition(6));
    EXPECT_EQ(item.GetType(), OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(item.GetValue1(), kHeaderFieldPage);
    EXPECT_TRUE(forReading.DrawsFooter());
    EXPECT_EQ(forReading.GetFirstPageNumber(), 3);
    // Equal heights show that the layout agrees as well as the characters.
    EXPECT_EQ(forReading.GetHeaderHeight(mPage), overDefaults.GetHeaderHeight(mPage));
    EXPECT_EQ(forReading.GetFooterHeight(mPage), overDefaults.GetFooterHeight(mPage));
}

// The height of a header of the page field and "." after count letters.
std::int32_t HeightWithField(const OVGenericRect<int>& rect, int count)
{
    OVHeaderMgr headers;
    // The field takes positions 0 and 1 and the period lies from 2 to 3, so the letters take the
    // period's place and the line holds count + 2 characters.
    headers.GetHeader().ReplaceText(std::string(static_cast<std::size_t>(count), 'a'),
                                    OVRangeSpec(2, 3), false, false);
    return headers.GetHeaderHeight(rect);
}

// Replaces the whole header, field included, so the line holds just the letters. A new manager for
// each call means no height from an earlier count is in play.
std::int32_t HeightOfLetters(const OVGenericRect<int>& rect, int count)
{
    OVHeaderMgr headers;
    headers.GetHeader().ReplaceText(std::string(static_cast<std::size_t>(count), 'a'),
                                    OVDocumentRangeSpec(), false, false);
    return headers.GetHeaderHeight(rect);
}

TEST_F(OVHeaderMgrTest, FieldsMeasureAsTwoCharacters)
{
    // The most letters the header's line holds.
    const std::int32_t oneLine = HeightOfLetters(mPage, 1);
    // Grows fit until one letter more changes the height. The bound of 200 ends the search if the
    // line never wraps, and the assertion after it then stops the test.
    int fit = 1;
    while (fit < 200 && HeightOfLetters(mPage, fit + 1) == oneLine)
        ++fit;
    ASSERT_LT(fit, 200);
    EXPECT_GT(HeightOfLetters(mPage, fit + 1), oneLine);

    // If 60 letters fitted, 58 letters and the field would make 60 and stay on the line, while 59
    // and the field would make 61 and wrap.
    EXPECT_EQ(HeightWithField(mPage, fit - 2), oneLine);
    EXPECT_GT(HeightWithField(mPage, fit - 1), oneLine);
}

TEST_F(OVHeaderMgrTest, AHeightIsMeasuredOncePerRectangle)
{
    OVHeaderMgr headers;
    // Must be in place before the first measuring, since a document made earlier would keep the
    // hooks it had copied.
    StCountBuilds builds;
    const std::int32_t height = headers.GetHeaderHeight(mPage);
    EXPECT_GT(height, 0);
    const int first = StCountBuilds::Builds();
    EXPECT_GT(first, 0);
    // The same rectangle again gives the height without a single line being built.
    EXPECT_EQ(headers.GetHeaderHeight(mPage), height);
    EXPECT_EQ(StCountBuilds::Builds(), first);
    // The height itself does not matter here, just that another rectangle makes the engine build
    // lines again.
    headers.GetHeaderHeight(OVGenericRect<int>(0, 0, 595, 842));
    EXPECT_GT(StCountBuilds::Builds(), first);
    // The footer keeps its own.
    const int afterHeader = StCountBuilds::Builds();
    headers.GetFooterHeight(mPage);
    EXPECT_GT(StCountBuilds::Builds(), afterHeader);
}

TEST_F(OVHeaderMgrTest, AnEditedOrReadHeaderIsMeasuredAgainInTheSameRectangle)
{
    OVHeaderMgr headers;
    const std::int32_t oneLine = headers.GetHeaderHeight(mPage);
    // The edit goes through the text and not through a setter of the manager, and the height kept
    // for this rectangle must still be dropped. The return pushes the field to a second line.
    headers.GetHeader().ReplaceText("Draft\r", OVRangeSpec(0, 0), false, false);
    const std::int32_t twoLines = headers.GetHeaderHeight(mPage);
    EXPECT_GT(twoLines, oneLine);

    OVHeaderMgr oneLineHeaders;
    // Measuring before the read gives this manager a height for the rectangle, which Read must
    // then discard.
    EXPECT_EQ(oneLineHeaders.GetHeaderHeight(mPage), oneLine);
    OVMemObject memory(4096, 4096);
    {
        OVODataStream out(memory);
        headers.Write(out);
    }
    memory.SetPosition(0);
    OVIDataStream in(memory);
    oneLineHeaders.Read(in);
    EXPECT_EQ(oneLineHeaders.GetHeaderHeight(mPage), twoLines);

    const std::int32_t footer = headers.GetFooterHeight(mPage);
    headers.GetFooter().ReplaceText("Left\rRight", OVDocumentRangeSpec(), false, false);
    EXPECT_GT(headers.GetFooterHeight(mPage), footer);
}

TEST_F(OVHeaderMgrTest, AnUnchangedDefaultIsMeasuredThroughACopyOnceInTheProcess)
{
    // A rectangle no other test measures in.
    const OVGenericRect<int> rect(0, 0, 601, 703);
    // The footer's turn uses the same rectangle and still expects a copy of its own, so the shared
    // heights of headers and footers are kept apart.
    for (const bool footer : {false, true}) {
        SCOPED_TRACE(footer ? "footer" : "header");
        const auto height = [&](OVHeaderMgr& headers) {
            return footer ? headers.GetFooterHeight(rect) : headers.GetHeaderHeight(rect);
        };
        const auto text = [&](OVHeaderMgr& headers) -> OVQuireText& {
            return footer ? headers.GetFooter() : headers.GetHeader();
        };
        // The counter runs for the whole process, so each step takes its value anew and checks the
        // difference.
        std::int64_t copies = OVHeaderMgr::GetMeasuringCopiesMade();
        OVHeaderMgr first;
        const std::int32_t measured = height(first);
        EXPECT_GT(measured, 0);
        EXPECT_EQ(OVHeaderMgr::GetMeasuringCopiesMade(), copies + 1);

        // Another default in the same rectangle takes that height.
        copies = OVHeaderMgr::GetMeasuringCopiesMade();
        OVHeaderMgr second;
        EXPECT_EQ(height(second), measured);
        EXPECT_EQ(OVHeaderMgr::GetMeasuringCopiesMade(), copies);

        // An edited default, and texts read (even the default's), are
        // measured through copies of their own.
        OVHeaderMgr edited;
        text(edited).ReplaceText("Draft\r", OVRangeSpec(0, 0), false, false);
        // Taken after the edit, so that the measuring alone is counted.
        copies = OVHeaderMgr::GetMeasuringCopiesMade();
        EXPECT_GT(height(edited), measured);
        EXPECT_EQ(OVHeaderMgr::GetMeasuringCopiesMade(), copies + 1);

        // The second manager was never edited, so the image it writes holds the default's texts; a
        // manager that has read them no longer counts as an unchanged default.
        for (OVHeaderMgr* written : {&edited, &second}) {
            OVMemObject memory(4096, 4096);
            {
                OVODataStream out(memory);
                written->Write(out);
            }
            memory.SetPosition(0);
            OVHeaderMgr read;
            OVIDataStream in(memory);
            read.Read(in);
            copies = OVHeaderMgr::GetMeasuringCopiesMade();
            // The writing manager has its height already, so the one new copy belongs to the
            // manager that read.
            EXPECT_EQ(height(read), height(*written));
            EXPECT_EQ(OVHeaderMgr::GetMeasuringCopiesMade(), copies + 1);
        }
    }
}

TEST_F(OVHeaderMgrTest, DefaultTextsAreMadeWhenFirstAskedForAndNeverWhenReadOver)
{
    // A rectangle no other test measures in; the first manager measures it.
    const OVGenericRect<int> rect(0, 0, 603, 707);
    // Measuring here puts both default heights for the rectangle into the shared store, which the
    // "measured" way below relies on to make no text.
    OVHeaderMgr measured;
    const std::int32_t headerHeight = measured.GetHeaderHeight(rect);
    const std::int32_t footerHeight = measured.GetFooterHeight(rect);
    OVMemObject image(4096, 4096);
    {
        OVODataStream out(image);
        measured.Write(out);
    }
    const auto made = [] { return OVHeaderMgr::GetDefaultTextsMade(); };

    // Read over, a new manager made neither text.
    std::int64_t before = made();
    {
        OVHeaderMgr read;
        image.SetPosition(0);
        OVIDataStream in(image);
        read.Read(in);
        // Neither call makes a default: one text was read, and the other was made when the image
        // was written.
        EXPECT_EQ(Text(read.GetHeader()), Text(measured.GetHeader()));
    }
    EXPECT_EQ(made(), before);

    // The page reserve's measuring of a default measured before makes
    // nothing either; each way of asking for a text makes it, once.
    const struct
    {
        // A name for the trace, the number of default texts expected to be made, and the call that
        // asks for them. The lambdas capture nothing, so they convert to plain function pointers.
        const char* mWay;
        std::int64_t mMade;
        void (*mAsk)(OVHeaderMgr&, const OVGenericRect<int>&);
    } ways[] = {
        {"measured", 0,
         [](OVHeaderMgr& h, const OVGenericRect<int>& r) {
             h.GetHeaderHeight(r);
             h.GetFooterHeight(r);
         }},
        {"texts", 2,
         [](OVHeaderMgr& h, const OVGenericRect<int>&) {
             // The header is asked for twice and the count is still 2: the second call finds the
             // text the first one made.
             h.GetHeader();
             h.GetFooter();
             h.GetHeader();
         }},
        {"copies", 2,
         [](OVHeaderMgr& h, const OVGenericRect<int>& r) {
             h.CreateHeaderText(r);
             h.CreateFooterText(r, 7);
         }},
        {"written", 2,
         [](OVHeaderMgr& h, const OVGenericRect<int>&) {
             OVMemObject memory(4096, 4096);
             OVODataStream out(memory);
             h.Write(out);
         }},
        {"coloured", 2,
         [](OVHeaderMgr& h, const OVGenericRect<int>&) { h.SetTextColor(OVColor::Black()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.mWay);
        OVHeaderMgr headers;
        before = made();
        way.mAsk(headers, rect);
        // Compared before the texts are looked at below, because GetHeader and GetFooter would
        // make them for a way that had not.
        EXPECT_EQ(made(), before + way.mMade);
        // Made now or later, the texts and their heights are the default's.
        EXPECT_EQ(Text(headers.GetHeader()), Text(measured.GetHeader()));
        EXPECT_EQ(Text(headers.GetFooter()), Text(measured.GetFooter()));
        EXPECT_EQ(headers.GetHeaderHeight(rect), headerHeight);
        EXPECT_EQ(headers.GetFooterHeight(rect), footerHeight);
        EXPECT_EQ(headers.GetHeader().GetParagraphSpec(OVRangeSpec(0, 0)).GetAlignment(),
                  kAlignRight);
    }
}

TEST_F(OVHeaderMgrTest, OnlyTheLatestRectanglesKeepTheirDefaultHeights)
{
    // Papers read from damaged files can be of any size: the heights kept
    // for them do not grow without end, the oldest go first.
    OVHeaderMgr headers;
    // Each index gives another size, from 400 by 900 for 0 to 439 by 939 for 39, so no two share a
    // kept height.
    const auto rect = [](int i) { return OVGenericRect<int>(0, 0, 400 + i, 900 + i); };
    for (int i = 0; i < 40; ++i)
        headers.GetHeaderHeight(rect(i));
    std::int64_t copies = OVHeaderMgr::GetMeasuringCopiesMade();
    // The two latest are still kept, while the first of the forty has gone and costs one new copy.
    // The limit itself is not pinned down beyond that.
    headers.GetHeaderHeight(rect(39));
    headers.GetHeaderHeight(rect(38));
    EXPECT_EQ(OVHeaderMgr::GetMeasuringCopiesMade(), copies);
    headers.GetHeaderHeight(rect(0));
    EXPECT_EQ(OVHeaderMgr::GetMeasuringCopiesMade(), copies + 1);
}

TEST_F(OVHeaderMgrTest, CopiesAreWrappedInTheRectangleAndColoursReachBothTexts)
{
    OVHeaderMgr headers;
    const OVGenericRect<int> rect(0, 36, 612, 12);
    const std::unique_ptr<OVQuireText> header = headers.CreateHeaderText(rect);
    EXPECT_EQ(header->GetWrapRect(), rect);
    EXPECT_EQ(header->GetText(OVDocumentRangeSpec(), false, false), "[].");
    // The copy has a document of its own, so wrapping it in the rectangle leaves the manager's
    // text as it was.
    EXPECT_NE(header->GetQuireRef(), headers.GetHeader().GetQuireRef());
    const std::unique_ptr<OVQuireText> footer = headers.CreateFooterText(rect);
    EXPECT_EQ(footer->GetText(OVDocumentRangeSpec(), false, false), " ");

    // Set on the manager once, each colour has to arrive in both of its texts.
    headers.SetBackgroundColor(kColorPaleBlue);
    headers.SetTextColor(kColorDarkRed);
    for (const OVQuireText* text : {&headers.GetHeader(), &headers.GetFooter()}) {
        EXPECT_EQ(text->GetBackgroundColor(), kColorPaleBlue);
        EXPECT_EQ(text->GetTextColor(), kColorDarkRed);
    }
}

} // namespace
