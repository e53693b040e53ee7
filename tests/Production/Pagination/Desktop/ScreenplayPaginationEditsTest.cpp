#include "GeneratedScreenplay.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVScene.h"
#include "OVSceneCopyScrap.h"
#include "ScreenplayPaginationSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kBackspaceKeyId = 0x20005;

// Pages laid out after an edit, compared with a layout of the same
// paragraphs from scratch.
class ScreenplayPaginationEditsTest : public ScreenplayPaginationTest
{
protected:
    static std::vector<std::int32_t> PageStarts(OVSPText& text)
    {
        const std::int32_t count = text.GetPageCount(true);
        std::vector<std::int32_t> starts;
        for (int page = 0; page < count; ++page)
            starts.push_back(text.GetRange(OVPageRangeSpec(page)).mStart);
        return starts;
    }

    // The script's paragraphs in their elements, as a new script holds them.
    ScreenplayParagraphs Paragraphs() const
    {
        ScreenplayParagraphs paragraphs;
        OVSPText& text = Text();
        const std::vector<int> types = Types(*mScript);
        const std::vector<std::int32_t> starts = ParagraphStarts(text);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::int32_t end = text.GetParagraphRange(starts[i]).mEnd;
            std::string paragraph = text.GetText(OVRangeSpec(starts[i], end), false, false);
            if (!paragraph.empty() && paragraph.back() == '\r')
                paragraph.pop_back();
            paragraphs.emplace_back(types[i], paragraph);
        }
        return paragraphs;
    }

    // Keys as a writer types them, through the text's key pipeline, each
    // laid out before the next as a window lays it out: "\b" is BackSpace,
    // "\r" Return.
    void TypeKeys(const std::string& keys) const
    {
        for (const char key : keys) {
            OVKeyEvent event(key == '\b'   ? OVKey(kBackspaceKeyId)
                             : key == '\r' ? OVKey(OVKey::kEnterKey)
                                           : OVKey(std::string(1, key)));
            Text().KeyDown(event);
            Text().GetPageCount(true);
        }
    }

    std::vector<std::int32_t> FreshPageStarts() const
    {
        const std::unique_ptr<OVScript> fresh = MakeScript(true);
        SetParagraphs(*fresh, Paragraphs());
        return PageStarts(*fresh->GetText());
    }
};

// Action paragraphs put in through the data-insert road (the one Find and
// Replace and the automatic CONT'D take) on page 3 of ten pages: the pages
// after it are those of a layout from scratch.
TEST_F(ScreenplayPaginationEditsTest, ADataInsertOnPage3GivesThePagesOfAFreshLayout)
{
    struct Case
    {
        int mLines;
        bool mInsideParagraph;
    };
    const std::vector<Case> cases{{27, false}, {9, false}, {3, false}, {27, true}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mLines) + (c.mInsideParagraph ? " inside" : " at start"));
        ScreenplayParagraphs lines;
        for (int i = 0; i < 1000; ++i)
            lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        Set(lines);
        const std::int32_t second = PageStart(1);
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        const int perPage =
            static_cast<int>(std::find(starts.begin(), starts.end(), second) - starts.begin());
        lines.resize(static_cast<std::size_t>(perPage) * 10);
        Set(lines);
        ASSERT_EQ(Text().GetPageCount(true), 10);
        ASSERT_EQ(PageStarts(Text()), FreshPageStarts());

        std::int32_t at = ParagraphStarts(Text())[perPage * 2 + perPage / 3];
        if (c.mInsideParagraph)
            at += 2;
        std::string typed;
        for (int i = 0; i < c.mLines; ++i)
            typed += "Inserted action line " + std::to_string(i) + "\r";
        Text().ReplaceText(typed, OVRangeSpec(at, at), false, false);
        EXPECT_EQ(PageStarts(Text()), FreshPageStarts());
    }
}

// A 20-page screenplay edited through the roads an edit takes, one edit
// after the other: after each, the pages laid out as the edit left them
// are those of the whole text laid out again.
TEST_F(ScreenplayPaginationEditsTest, EveryEditingRoadKeepsThePagesOfAFreshLayout)
{
    ScreenplayParagraphs paragraphs;
    for (int scenes = 10; Text().GetPageCount(true) < 20; scenes += 4) {
        paragraphs = GeneratedScreenplay(scenes);
        Set(paragraphs);
    }
    mScript->RebuildScenes();
    const auto paragraphOnPage = [this](int page, int index) {
        const std::int32_t start = PageStart(page);
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        const auto at = std::lower_bound(starts.begin(), starts.end(), start);
        return *(at + index);
    };
    const auto select = [this](std::int32_t start, std::int32_t end) {
        Text().SetSelection(OVRangeSpec(start, end), false);
    };
    const std::unique_ptr<OVScript> source = MakeScript(true);
    SetParagraphs(*source, {{OVElement::kCharacterType, "EDWARD"},
                            {OVElement::kDialogueType, "Pasted words that run on for a while."},
                            {OVElement::kActionType, "A pasted action line."}});
    const struct
    {
        const char* mName;
        std::function<void()> mEdit;
    } roads[] = {
        {"typed insert",
         [&] {
             select(paragraphOnPage(2, 2) + 2, paragraphOnPage(2, 2) + 2);
             TypeKeys(" and typed words that run on for long enough to take a line or two more");
         }},
        {"typed lines",
         [&] {
             const std::int32_t at = paragraphOnPage(2, 4);
             select(at, at);
             std::string lines;
             for (int i = 0; i < 27; ++i)
                 lines += "Typed line " + std::to_string(i) + "\r";
             Text().InsertText(lines);
         }},
        {"typed BackSpace",
         [&] {
             const std::int32_t at = paragraphOnPage(5, 3) + 30;
             select(at, at);
             TypeKeys(std::string(30, '\b'));
         }},
        {"typed Return",
         [&] {
             const std::int32_t at = paragraphOnPage(7, 0);
             select(at, at);
             TypeKeys("\r\r");
         }},
        {"data insert",
         [&] {
             const std::int32_t at = paragraphOnPage(4, 2);
             std::string lines;
             for (int i = 0; i < 27; ++i)
                 lines += "Inserted line " + std::to_string(i) + "\r";
             Text().ReplaceText(lines, OVRangeSpec(at, at), false, false);
         }},
        {"paste",
         [&] {
             const std::int32_t at = paragraphOnPage(6, 1);
             Text().InsertQuireText(source->GetText(), OVRangeSpec(at, at));
         }},
        {"delete",
         [&] { Text().DeleteText(OVRangeSpec(paragraphOnPage(3, 0), paragraphOnPage(3, 9))); }},
        {"replace",
         [&] {
             const std::int32_t at = paragraphOnPage(8, 1);
             Text().ReplaceText("Replaced by a much longer run of words than it had before, "
                                "long enough to take a few lines more than it did.",
                                OVRangeSpec(at, at + 3), false, false);
         }},
        {"element change",
         [&] {
             const std::int32_t at = paragraphOnPage(9, 2);
             mScript->SetElementType(OVElement::kCharacterType, OVRangeSpec(at, at), true);
         }},
        {"style change",
         [&] {
             const std::int32_t at = paragraphOnPage(10, 1);
             Text().SetFontDesc(OVFontDesc::MakeSize(24),
                                OVRangeSpec(at, Text().GetParagraphRange(at).mEnd - 1), true,
                                false);
         }},
        {"dual dialogue",
         [&] {
             const std::vector<int> types = Types(*mScript);
             const std::vector<std::int32_t> starts = ParagraphStarts(Text());
             const std::int32_t from = PageStart(12);
             for (std::size_t i = 0; i + 3 < types.size(); ++i)
                 if (starts[i] >= from && types[i] == OVElement::kCharacterType &&
                     types[i + 1] == OVElement::kDialogueType &&
                     types[i + 2] == OVElement::kCharacterType &&
                     types[i + 3] == OVElement::kDialogueType) {
                     ASSERT_GE(Text().InsertDualDialogue(OVTextPosition(starts[i])), 0);
                     return;
                 }
             FAIL() << "no two speeches in a row after page 12";
         }},
        {"scene drag",
         [&] {
             mScript->RebuildScenes();
             const OVScene moved = mScript->GetScene(3);
             OVSceneCopyScrap scrap(mScript.get(), {moved});
             mScript->DeleteScenes({moved});
             mScript->RebuildScenes();
             mScript->PasteSceneScrap(scrap, mScript->GetSceneCount() - 2);
             mScript->RebuildScenes();
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.mName);
        road.mEdit();
        const std::vector<std::int32_t> incremental = PageStarts(Text());
        Text().InvalidateRange(OVDocumentRangeSpec());
        EXPECT_EQ(incremental, PageStarts(Text()));
    }
}

// Keys typed into a 20-page screenplay with no display, each laid out
// before the next as a window lays it out: the pages are those of a fresh
// layout. The typed words at these places once left the kept-together
// breaks after them where they were.
TEST_F(ScreenplayPaginationEditsTest, TypedKeysKeepThePagesOfAFreshLayout)
{
    ScreenplayParagraphs paragraphs;
    for (int scenes = 10; Text().GetPageCount(true) < 20; scenes += 4) {
        paragraphs = GeneratedScreenplay(scenes);
        Set(paragraphs);
    }
    const std::string words =
        " and typed words that run on for long enough to take a line or two more";
    const struct
    {
        int mPage;
        int mParagraph;
        std::int32_t mInto;
        std::string mKeys;
    } cases[] = {
        {12, 1, 2, words},
        {14, 1, 2, words},
        {17, 1, 2, words},
        {2, 2, 2, words},
        {5, 3, 30, std::string(30, '\b')},
        {7, 0, 0, "\r\r"},
        {9, 1, 0, "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.mPage + 1) + ", paragraph " +
                     std::to_string(c.mParagraph) + ", " + std::to_string(c.mKeys.size()) +
                     " keys");
        Set(paragraphs);
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        const std::int32_t at =
            *(std::lower_bound(starts.begin(), starts.end(), PageStart(c.mPage)) + c.mParagraph) +
            c.mInto;
        Text().SetSelection(OVRangeSpec(at, at), false);
        TypeKeys(c.mKeys);
        const std::vector<std::int32_t> incremental = PageStarts(Text());
        Text().InvalidateRange(OVDocumentRangeSpec());
        EXPECT_EQ(incremental, PageStarts(Text()));
    }
}

// A break the rules made stands where they put it only while its reason
// does: a cue sent overleaf because a scene heading followed the one line of
// its speech that reached the new page, and the heading then made part of
// the speech, gives the pages a fresh layout gives. Cases: the cue at each
// place near a page's foot.
TEST_F(ScreenplayPaginationEditsTest, AnEditUnderARuleBreakGivesThePagesOfAFreshLayout)
{
    std::string sentences;
    for (int i = 0; i < 8; ++i)
        sentences += "Words that end here. ";
    const std::string speech = TextOfLines(OVElement::kDialogueType, 3, sentences);
    const struct
    {
        int mFrom;
        int mTo;
    } edits[] = {
        {OVElement::kSceneHeadingType, OVElement::kParentheticalType},
        {OVElement::kActionType, OVElement::kDialogueType},
    };
    int released = 0;
    for (const auto& edit : edits)
        for (int filler = LinesPerPage() - 12; filler <= LinesPerPage(); ++filler) {
            SCOPED_TRACE(std::to_string(edit.mTo) + ", " + std::to_string(filler) + " lines");
            ScreenplayParagraphs paragraphs = Filler(filler);
            paragraphs.emplace_back(OVElement::kCharacterType, "ANNA");
            paragraphs.emplace_back(OVElement::kDialogueType, speech);
            paragraphs.emplace_back(edit.mFrom, "(quietly)");
            for (const auto& line : Filler(60))
                paragraphs.push_back(line);
            Set(paragraphs);
            const std::vector<std::int32_t> starts = ParagraphStarts(Text());
            const std::int32_t cue = starts[filler];
            const std::vector<std::int32_t> before = PageStarts(Text());
            const bool moved = std::find(before.begin(), before.end(), cue) != before.end();
            mScript->SetElementType(edit.mTo, OVRangeSpec(starts[filler + 2], starts[filler + 2]),
                                    true);
            const std::vector<std::int32_t> incremental = PageStarts(Text());
            const std::vector<std::int32_t> fresh = FreshPageStarts();
            EXPECT_EQ(incremental, fresh);
            if (moved && std::find(fresh.begin(), fresh.end(), cue) == fresh.end())
                ++released;
        }
    // The places include one where the edit takes the reason away.
    EXPECT_GT(released, 0);
}

} // namespace
