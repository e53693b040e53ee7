#include "BenchScriptElements.h"
#include "NavigatorPaletteTestSupport.h"
#include "OVScene.h"
#include "OVSceneDynamicTableDelegate.h"
#include "OVUndoMgr.h"

#include <functional>

namespace {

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
    const OVSceneLengthCache& Lengths() const
    {
        return dynamic_cast<OVSceneDynamicTableDelegate&>(*Table().GetDelegate()).GetLengths();
    }
    // What the idle time after an edit does: the text laid out, the scene
    // list brought up to date and the rows rebuilt.
    void Settle()
    {
        Text().LayOutTo(Text().GetLength());
        FrontScript()->RebuildScenes();
        Table().RebuildRows();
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

} // namespace

// After each edit the rows kept between rebuilds are the rows a new table
// builds. A letter typed over another measures its scene again and not the
// rest; lines laid out anew by a moved page break measure their scenes
// again.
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
    };
    const Step steps[] = {
        {"no edit", [] {}, 0},
        {"a letter typed over another in scene 5",
         [&] {
             std::int32_t at = InsideScene(5);
             while (Text().GetText(OVRangeSpec(at, at + 1), false, false) == " ")
                 ++at;
             Text().ReplaceText("x", OVRangeSpec(at, at + 1), false, false);
         },
         2},
        {"a word removed in scene 9",
         [&] {
             const std::int32_t at = InsideScene(9);
             Text().ReplaceText("", OVRangeSpec(at, at + 4), false, false);
         },
         -1},
        {"a long sentence in scene 2 moves page breaks",
         [&] { Text().ReplaceText(paragraph, OVRangeSpec(InsideScene(2)), false, false); }, -1},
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
        step.mEdit();
        Settle();
        EXPECT_EQ(ShownRows(), FreshRows()) << step.mWhat;
        if (step.mMostMeasured >= 0)
            EXPECT_LE(Lengths().GetMeasuredCount() - measured,
                      static_cast<std::size_t>(step.mMostMeasured))
                << step.mWhat;
        // Past the edited scene, a length that changed came from a page break.
        const std::vector<std::string> after = ShownLengths();
        if (before.size() == after.size())
            for (std::size_t i = 4; i < after.size(); ++i)
                pageBreaksMovedALength = pageBreaksMovedALength || before[i] != after[i];
    }
    EXPECT_TRUE(pageBreaksMovedALength) << "no step showed a length changed by a page break";
}
