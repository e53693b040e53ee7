#include "OVScript.h"

#include "OVDeletionMgr.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSceneCopyScrap.h"
#include "OVScriptCmdHandler.h"
#include "OVTextLocker.h"

#include <optional>
#include <set>

namespace {

// The run of the paragraph that starts at the offset, when it has one.
OVSPParagraphRun* RunStartingAt(OVSPText& text, std::int32_t offset)
{
    OVSPParagraphRun* run = text.GetTextData().mParagraphDataMgr.FindRunAt(offset);
    return run != nullptr && run->GetRange().mStart == offset ? run : nullptr;
}

} // namespace

void OVScript::InsertScene(int index)
{
    // A negative index names no place in the list.
    if (index < 0)
        return;
    if (index >= GetSceneCount()) {
        AppendScene();
        return;
    }
    OVSPText& text = *mText;
    const OVGenericRange<int> range = GetScene(index).GetRange();
    const std::int32_t start = range.mStart;
    if (range.mStart == range.mEnd) {
        // An empty heading after the text's last return: its run holds no
        // character, so the return going in before it would take the run
        // to the new paragraph. Put one character on, it stays with its
        // heading.
        if (OVSPParagraphRun* run = RunStartingAt(text, start))
            run->SetRange({start + 1, range.mEnd + 1});
    }
    text.ReplaceText("\r", OVRangeSpec(start, start), false, false);
    SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(start, start), false);
    RebuildScenes();
}

void OVScript::AppendScene()
{
    OVSPText& text = *mText;
    const std::int32_t end =
        mScenes.empty() ? text.GetTextLength() : mScenes.back().GetRange().mEnd;
    text.SetSelectionRange(OVRangeSpec(end, end), false);
    text.ReplaceText("\r", OVRangeSpec(text.GetSelection()), false, false);
    SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(text.GetSelection()), false);
    RebuildScenes();
}

void OVScript::DeleteScenes(const Scenes& scenes)
{
    std::set<int> indices;
    for (const OVScene& scene : scenes) {
        const int index = IndexOfScene(scene);
        // A scene the list does not hold has nothing to delete.
        if (index < GetSceneCount())
            indices.insert(index);
    }
    // Highest first: deleting a scene moves only the scenes after it.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        DeleteScene(*it);
}

void OVScript::DeleteScene(int index)
{
    OVTextLocker locker(mText.get(), false);
    const OVGenericRange<int> range = GetScene(index).GetRange();
    // The deletion places of the scene go with its text.
    mDeletionMgr->RemoveDeletionRuns(-1, range);
    if (index == GetSceneCount() - 1)
        DeleteSceneAtEnd(index);
    else
        mText->DeleteText(OVRangeSpec(range.mStart, range.mEnd));
    RebuildScenes();
}

void OVScript::DeleteSceneAtEnd(int index)
{
    const OVGenericRange<int> range = GetScene(index).GetRange();
    // The return that ends the previous scene goes too, or the script would
    // end in an empty paragraph. That return may be the previous heading's
    // own, and its run goes or changes with it: the run is copied first and
    // its data given back to the heading, on the range the heading then has.
    std::optional<OVSPParagraphRun> kept;
    OVScene previous;
    if (index > 0) {
        previous = GetScene(index - 1);
        if (const OVSPParagraphRun* run = previous.GetParagraphRun())
            kept = *run;
    }
    // A scene at the very start has no return before it.
    const std::int32_t start = range.mStart > 0 ? range.mStart - 1 : range.mStart;
    mText->DeleteText(OVRangeSpec(start, range.mEnd));
    if (kept)
        previous.ReplaceParagraphRun(*kept);
}

void OVScript::PasteScenes(int index)
{
    OVScriptCmdHandler(this).PasteScenes(index);
}

void OVScript::CutScenes(const Scenes& scenes)
{
    OVScriptCmdHandler(this).CutScenes(scenes);
}

void OVScript::CopyScenes(const Scenes& scenes)
{
    OVScriptCmdHandler(this).CopyScenes(scenes);
}

void OVScript::ClearScenes(const Scenes& scenes)
{
    OVScriptCmdHandler(this).ClearScenes(scenes);
}

void OVScript::PasteSceneScrap(OVSceneCopyScrap& scrap, int index)
{
    scrap.InsertInto(this, index);
}
