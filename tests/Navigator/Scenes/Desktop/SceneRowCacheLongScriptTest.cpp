#include "BenchScriptElements.h"
#include "OVLineRangeSpec.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVSceneRowCache.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kPages = 60;

std::int32_t LineStartAt(OVSPText& text, std::int32_t offset)
{
    text.LayOutTo(offset);
    return text.GetRange(OVLineRangeSpec(OVRangeSpec(offset, offset))).mStart;
}

std::int32_t NextPageStart(OVSPText& text, std::int32_t offset)
{
    text.LayOutTo(text.GetLength());
    const std::int32_t page = text.GetPageOfOffset(OVTextPosition(offset), true);
    return text.GetRange(OVPageRangeSpec(page + 1)).mStart;
}

// In a script of its own (each try leaves its layout behind): the end of the
// first paragraph from the page on where a letter typed wraps the last word
// onto a line of its own and pushes the last line of the page onto the next
// page; -1 for none.
std::int32_t FindWhereALetterPushesALineOn(std::int32_t page)
{
    const auto script = MakeFilledScript(kPages);
    OVSPText& text = *script->GetText();
    for (std::int32_t at = text.GetRange(OVPageRangeSpec(page)).mStart; at < text.GetLength();) {
        const OVGenericRange<int> paragraph = text.GetParagraphRange(at);
        const std::int32_t end = paragraph.mEnd - 1;
        if (end > paragraph.mStart) {
            const std::int32_t line = LineStartAt(text, end - 1);
            const std::int32_t next = NextPageStart(text, end);
            text.InsertTextAt("x", end);
            if (LineStartAt(text, end) > line && NextPageStart(text, end) <= next)
                return end;
            text.RemoveText(OVRangeSpec(end, end + 1));
        }
        at = std::max(paragraph.mEnd, at + 1);
    }
    return -1;
}

} // namespace

// The benchmarks' generated script in page view with the page-break rules,
// and the Scenes table's kept texts over it.
class SceneRowCacheLongScript : public ScriptTest
{
protected:
    SceneRowCacheLongScript() { InstallScriptPageBreakHooks(); }
    ~SceneRowCacheLongScript() override { RemoveScriptPageBreakHooks(); }

    // What the table reads of every row after a pause in typing: the text
    // laid out to its end, the scene list brought up to date, each scene's
    // page and texts.
    void ReadRows(OVScript& script)
    {
        OVSPText& text = *script.GetText();
        text.LayOutTo(text.GetLength());
        script.UpdateScenes();
        mRows.FollowPages(text);
        for (int index = 0; index < script.GetSceneCount(); ++index) {
            const OVScene scene = script.GetScene(index);
            mRows.GetPage(scene);
            mRows.GetTexts(scene);
        }
    }

    static std::vector<std::int32_t> PageStarts(OVSPText& text)
    {
        std::vector<std::int32_t> starts;
        for (std::int32_t page = 0; page < text.GetPageCount(true); ++page)
            starts.push_back(text.GetRange(OVPageRangeSpec(page)).mStart);
        return starts;
    }

    OVSceneRowCache mRows;
};

// A letter that pushes the last line of its page onto the next page moves
// the lines after it down the pages. Only the scenes whose lines were built
// again, or took another shape where a page now starts, are measured again;
// the rest only moved, and keep their lengths. What the table shows is what
// a fresh reading of every scene gives.
TEST_F(SceneRowCacheLongScript, AKeyThatMovesPageBreaksMeasuresOnlyTheScenesItReshaped)
{
    const std::int32_t at = FindWhereALetterPushesALineOn(kPages / 3);
    ASSERT_GE(at, 0) << "no letter pushes a line onto the next page";
    const auto script = MakeFilledScript(kPages);
    OVSPText& text = *script->GetText();
    ReadRows(*script);
    const std::vector<std::int32_t> before = PageStarts(text);
    const std::size_t measured = mRows.GetMeasuredCount();

    text.InsertTextAt("x", at);
    ReadRows(*script);

    const std::vector<std::int32_t> after = PageStarts(text);
    const auto page = static_cast<std::size_t>(text.GetPageOfOffset(OVTextPosition(at), true));
    ASSERT_LT(page + 1, std::min(before.size(), after.size()));
    ASSERT_LE(after[page + 1], before[page + 1]) << "the page's last line stayed on it";
    int pagesMoved = 0;
    for (std::size_t i = page + 1; i < before.size() && i < after.size(); ++i)
        if (after[i] != before[i] + 1)
            ++pagesMoved;
    const std::size_t remeasured = mRows.GetMeasuredCount() - measured;
    EXPECT_GE(remeasured, 1U);
    // The key's scene, and at each moved page start at most the scene
    // holding the line that now opens the page and the one before it.
    EXPECT_LE(remeasured, static_cast<std::size_t>(1 + 2 * pagesMoved))
        << pagesMoved << " page starts moved; " << script->GetSceneCount() << " scenes";

    for (int index = 0; index < script->GetSceneCount(); ++index) {
        const OVScene scene = script->GetScene(index);
        EXPECT_EQ(mRows.GetPage(scene), scene.GetPage()) << index;
        EXPECT_EQ(mRows.GetTexts(scene).mLength, scene.GetLength()) << index;
    }
}
