#include "BenchScriptElements.h"
#include "NavigatorPaletteTestSupport.h"
#include "OVScene.h"
#include "OVSceneDynamicTableDelegate.h"
#include "OVUndoMgr.h"

#include <functional>

// The front script filled with the benchmarks' generated script.
class NavigatorLongScript : public NavigatorPaletteTest
{
protected:
    void SetUp() override
    {
        NavigatorPaletteTest::SetUp();
        if (HasFatalFailure())
            return;
        FrontScript()->GetText()->ReplaceText("", OVDocumentRangeSpec(), false, false);
        FillScript(*FrontScript(), 40);
        Settle();
    }

    OVSPText& Text() const { return *FrontScript()->GetText(); }
    OVSceneDynamicTableDelegate& Delegate() const
    {
        return dynamic_cast<OVSceneDynamicTableDelegate&>(*Table().GetDelegate());
    }
    const OVSceneRowCache& Lengths() const { return Delegate().GetKeptTexts(); }
    // What the idle time after an edit does: the text laid out, the scene
    // list brought up to date and the rows with it.
    void Settle()
    {
        Text().LayOutTo(Text().GetLength());
        FrontScript()->UpdateScenes();
        Table().UpdateRowsAfterEdit();
    }
    // The scenes' heading offsets as the list holds them and as a walk over
    // the whole text finds them.
    std::vector<int> ListedScenes() const
    {
        std::vector<int> offsets;
        for (int index = 0; index < FrontScript()->GetSceneCount(); ++index)
            offsets.push_back(FrontScript()->GetScene(index).GetOffset());
        return offsets;
    }
    std::vector<int> WalkedScenes() const
    {
        std::vector<int> offsets;
        for (const OVScene& scene :
             FrontScript()->CollectScenes(OVRangeSpec(0, Text().GetTextLength())))
            offsets.push_back(scene.GetOffset());
        return offsets;
    }
    // A row as one line: each cell's column, text and number.
    static std::string Line(const OVDynamicRow& row)
    {
        std::string line;
        for (const OVDynamicCell& cell : row)
            line += cell.mKey + "=" + cell.mValue + "/" + std::to_string(cell.mNumber) + "|";
        return line;
    }
    // Every row as a new table would build it.
    std::vector<std::string> FreshRows() const
    {
        OVSceneDynamicTableDelegate fresh;
        std::vector<std::string> rows;
        for (int index = 0; index < FrontScript()->GetSceneCount(); ++index)
            rows.push_back(Line(fresh.GetRowCells(index, FrontScript(), nullptr)));
        return rows;
    }
    std::vector<std::string> ShownRows() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < Table().GetRowCount(); ++row)
            rows.push_back(Line(Table().GetRowAt(row)));
        return rows;
    }
    std::vector<std::string> ShownLengths() const
    {
        std::vector<std::string> lengths;
        for (int row = 0; row < Table().GetRowCount(); ++row)
            lengths.push_back(GetCellValue(Table().GetRowAt(row), "Length"));
        return lengths;
    }
    // The middle of the scene's first action paragraph.
    std::int32_t InsideScene(int index) const
    {
        const std::int32_t heading = FrontScript()->GetScene(index).GetOffset();
        const OVGenericRange<int> action =
            Text().GetParagraphRange(Text().GetParagraphRange(heading).mEnd);
        return (action.mStart + action.mEnd) / 2;
    }
};

// After each edit the scene list is the list a walk over the whole text
// finds and the rows are the rows a new table builds. A letter typed over
// another measures its scene again and not the rest, makes and puts at most
// its own row in again; lines laid out anew by a moved page break measure their
// scenes again. Edits of text bring the list up to date from what they
// wrote, without a walk over the whole text. A letter reads the page labels
// of the scenes around it only, not of every scene; page breaks it moves,
// and a new first page number, show in every row they reach.
TEST_F(NavigatorLongScript, RowsAfterEditsEqualAFreshBuildAndOnlyTouchedScenesAreMeasured)
{
    OVUndoMgr& undo = *FrontScript()->GetUndoMgr();
    const std::string paragraph(600, 'w');
    struct Step
    {
        const char* mWhat;
        std::function<void()> mEdit;
        // The most scenes measured again; -1: not limited.
        int mMostMeasured;
        // The most rows put in again; -1: not limited.
        int mMostPutIn = -1;
        // Only text was edited: the list follows the edits.
        bool mTextOnly = false;
        // The most rows whose cells are made again; -1: not limited.
        int mMostMade = -1;
        // The most page labels read; -1: not limited.
        int mMostPagesRead = -1;
    };
    const auto headingEnd = [&](int scene) {
        return Text().GetParagraphRange(FrontScript()->GetScene(scene).GetOffset()).mEnd;
    };
    // The scenes whose headings share a block of the engine's text with the
    // key or a block next to it, with room to spare; the script has 65.
    constexpr int kScenesAroundAKey = 16;
    const Step steps[] = {
        {"no edit", [] {}, 0, 0, false, 0},
        {"a letter typed over another in scene 5",
         [&] {
             std::int32_t at = InsideScene(5);
             while (Text().GetText(OVRangeSpec(at, at + 1), false, false) == " ")
                 ++at;
             Text().ReplaceText("x", OVRangeSpec(at, at + 1), false, false);
         },
         2, 1, true, 2, kScenesAroundAKey},
        {"a word removed in scene 9",
         [&] {
             const std::int32_t at = InsideScene(9);
             Text().ReplaceText("", OVRangeSpec(at, at + 4), false, false);
         },
         -1, -1, true},
        {"a long sentence in scene 2 moves page breaks",
         [&] { Text().ReplaceText(paragraph, OVRangeSpec(InsideScene(2)), false, false); }, -1, -1,
         true},
        {"undo of the long sentence", [&] { undo.Undo(); }, -1},
        {"a new scene typed inside scene 7",
         [&] {
             const std::int32_t at = Text().GetParagraphRange(InsideScene(7)).mEnd;
             Text().ReplaceText("INT. SHED - DAY\r", OVRangeSpec(at), false, false);
             FrontScript()->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(at), true);
         },
         -1},
        {"scene 11 removed whole",
         [&] {
             const OVGenericRange<int> range = FrontScript()->GetScene(11).GetRange();
             Text().ReplaceText("", OVRangeSpec(range.mStart, range.mEnd), false, false);
         },
         -1, -1, true},
        {"a return typed inside the heading of scene 20",
         [&] {
             const std::int32_t at = FrontScript()->GetScene(20).GetOffset() + 4;
             Text().ReplaceText("\r", OVRangeSpec(at), false, false);
         },
         -1, -1, true},
        {"the return ending the heading of scene 22 removed",
         [&] {
             const std::int32_t at = headingEnd(22) - 1;
             Text().ReplaceText("", OVRangeSpec(at, at + 1), false, false);
         },
         -1, -1, true},
        {"text removed from inside scene 24 into scene 25",
         [&] {
             Text().ReplaceText("", OVRangeSpec(InsideScene(24), InsideScene(25)), false, false);
         },
         -1, -1, true},
        {"scene 3 titled, then a letter typed in scene 30",
         [&] {
             FrontScript()->GetScene(3).SetTitle("Dawn");
             Text().ReplaceText("x", OVRangeSpec(InsideScene(30)), false, false);
         },
         -1, 2, true},
        {"a letter typed at the end of the script",
         [&] { Text().ReplaceText("x", OVRangeSpec(Text().GetTextLength()), false, false); }, 2, 1,
         true, 2, kScenesAroundAKey},
        {"pages numbered from 10",
         [&] {
             Text().GetHeaderMgr().SetFirstPageNumber(9);
             Text().ReplaceText("x", OVRangeSpec(InsideScene(6)), false, false);
         },
         -1},
        {"an action paragraph made a heading",
         [&] {
             FrontScript()->SetElementType(OVElement::kSceneHeadingType,
                                           OVRangeSpec(InsideScene(14)), true);
         },
         -1},
        {"undo of the heading", [&] { undo.Undo(); }, -1},
    };
    ASSERT_EQ(ShownRows(), FreshRows());
    bool pageBreaksMovedALength = false;
    for (const Step& step : steps) {
        const std::vector<std::string> before = ShownLengths();
        const std::size_t measured = Lengths().GetMeasuredCount();
        const std::size_t putIn = Delegate().GetRowsPutIn();
        const std::size_t made = Delegate().GetRowsMade();
        const std::size_t walks = FrontScript()->GetWholeSceneWalks();
        const std::size_t pagesRead = Lengths().GetPagesRead();
        step.mEdit();
        Settle();
        EXPECT_EQ(ListedScenes(), WalkedScenes()) << step.mWhat;
        EXPECT_EQ(ShownRows(), FreshRows()) << step.mWhat;
        if (step.mMostMeasured >= 0) {
            EXPECT_LE(Lengths().GetMeasuredCount() - measured,
                      static_cast<std::size_t>(step.mMostMeasured))
                << step.mWhat;
        }
        if (step.mMostPutIn >= 0) {
            EXPECT_LE(Delegate().GetRowsPutIn() - putIn, static_cast<std::size_t>(step.mMostPutIn))
                << step.mWhat;
        }
        if (step.mMostMade >= 0) {
            EXPECT_LE(Delegate().GetRowsMade() - made, static_cast<std::size_t>(step.mMostMade))
                << step.mWhat;
        }
        if (step.mMostPagesRead >= 0) {
            EXPECT_LE(Lengths().GetPagesRead() - pagesRead,
                      static_cast<std::size_t>(step.mMostPagesRead))
                << step.mWhat;
        }
        if (step.mTextOnly) {
            EXPECT_EQ(FrontScript()->GetWholeSceneWalks(), walks) << step.mWhat;
        }
        // Past the edited scene, a length that changed came from a page break.
        const std::vector<std::string> after = ShownLengths();
        if (before.size() == after.size())
            for (std::size_t i = 4; i < after.size(); ++i)
                pageBreaksMovedALength = pageBreaksMovedALength || before[i] != after[i];
    }
    EXPECT_TRUE(pageBreaksMovedALength) << "no step showed a length changed by a page break";
}
