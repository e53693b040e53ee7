/*
 * Rewrites the cast list paragraphs of a script text from the characters of the scene each one
 * stands in. Edits and notifications come in through AddRange, which widens them to whole scenes
 * and queues them in the base class. Process holds the queue back until text and scene list are
 * ready, then the base class works it off through ProcessRange. There each paragraph found gets
 * the text made by BuildCastListText, written by UpdateCastListParagraph. That method sets
 * mChangedText, which tells ProcessRange to rebuild the scene list once its loop is done.
 */
#include "OVAutoCastListProcessor.h"

#include "OVAutoCastListMaker.h"
#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVParagraphRangeSpec.h"
#include "OVPeriodicActionFactory.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <memory>

namespace {

// Elements are looked up by this name; in a script whose element list lacks it, nothing is queued,
// found or rewritten.
constexpr const char* kCastListElementName = "Cast List";

} // namespace

OVAutoCastListProcessor::OVAutoCastListProcessor(OVSPText& text) : OVTextProcessor(&text, true)
{
    SetVisibleOnly(false);
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        SetInvoker(factory->CreateRepeatingWithRate(this, kRate));
    // A scratch text without a script hears nothing, nor does a text made
    // before the platform's timers (on which the centre runs) exist.
    OVSPTextScript* script = text.GetScript();
    OVNotificationCenter* centre = OVPeriodicActionFactory::Instance()
                                       ? OVNotificationCenter::Instance()
                                       : OVNotificationCenter::FindInstance();
    // Observation is tied to this script's sender. Notify tells the three names apart by
    // comparison, so a name added here needs a branch there too.
    if (script && centre)
        for (const char* name : {kScenePropertiesChangedNotification, kElementChangedNotification,
                                 kCastListSortOrderChangedNotification})
            centre->AddObserver(this, name, script->GetSender());
}

OVAutoCastListProcessor::~OVAutoCastListProcessor()
{
    // The centre was given a bare pointer to this object, so the registration has to end with it.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

void OVAutoCastListProcessor::Install()
{
    OVAutoCastListMaker::Install([](OVSPText& text) -> std::unique_ptr<OVTextProcessor> {
        return std::make_unique<OVAutoCastListProcessor>(text);
    });
}

void OVAutoCastListProcessor::Remove()
{
    OVAutoCastListMaker::Install({});
}

OVSPText* OVAutoCastListProcessor::GetSPText() const
{
    return dynamic_cast<OVSPText*>(GetText());
}

OVScript* OVAutoCastListProcessor::GetScript() const
{
    OVSPText* text = GetSPText();
    // Null both without a text and when the script is of another type; callers test this one
    // result for both cases.
    return text ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr;
}

void OVAutoCastListProcessor::AddRange(const OVGenericRange<int>& range, bool priority)
{
    OVScript* script = GetScript();
    // Ranges arriving during a pass are dropped, so the processor's own rewrites do not queue more
    // work.
    if (IsProcessing() || !script || script->GetSceneCount() == 0)
        return;
    // A script without the element has no list to keep: a key's scenes are
    // not walked to find none.
    if (!script->GetElementList().FindByName(kCastListElementName))
        return;
    // Text before the first scene heading belongs to no scene.
    const OVScript::Scenes scenes = script->CollectScenes(OVRangeSpec(range.mStart, range.mEnd));
    if (scenes.empty())
        return;
    // A key's range lies in one scene, walked once.
    const OVGenericRange<int> first = scenes.front().GetRange();
    // The cast list may stand far from the edit within its scene, hence whole scenes: with scenes
    // at 100 to 250 and 250 to 400, an edit touching both queues 100 to 400.
    const OVGenericRange<int> widened(
        first.mStart, scenes.size() == 1 ? first.mEnd : scenes.back().GetRange().mEnd);
    // The search stops at the scenes' end, not at the script's.
    if (FindCastListParagraph(widened) != -1)
        OVTextProcessor::AddRange(widened, priority);
}

bool OVAutoCastListProcessor::HasPendingWork() const
{
    OVScript* script = GetScript();
    // The order of the tests matters: a non-null script implies a text, so GetText() can be
    // dereferenced in the last one.
    if (!script || script->GetSceneCount() == 0 ||
        FindCastListParagraph(OVGenericRange<int>(0, GetText()->GetTextLength())) == -1)
        return false;
    return OVTextProcessor::HasPendingWork();
}

void OVAutoCastListProcessor::Process(std::int32_t budget)
{
    OVSPText* text = GetSPText();
    OVScript* script = GetScript();
    // The work stays queued until the text is active and its scenes are
    // known again.
    if (!text || !script || !text->IsActive() || script->IsSceneListStale())
        return;
    OVTextProcessor::Process(budget);
}

std::int32_t OVAutoCastListProcessor::NextCastListParagraph(std::int32_t offset,
                                                            std::int32_t limit) const
{
    OVSPText* text = GetSPText();
    OVScript* script = GetScript();
    // An offset at the text's end answers -1, which also ends the loop in ProcessRange after a
    // cast list that closes the text.
    if (!text || !script || offset < 0 || offset >= text->GetTextLength())
        return -1;
    const OVElement* castList = script->GetElementList().FindByName(kCastListElementName);
    if (!castList)
        return -1;
    // Paragraphs are matched by the element's style sheet, not by what they say.
    return text->FindNextParagraphOfStyle(castList->GetParagraphSpec().GetStyleSheetID(), false,
                                          OVStyleSheetID(), nullptr, OVTextPosition(offset), limit);
}

void OVAutoCastListProcessor::ProcessRange(const OVGenericRange<int>& range,
                                           std::vector<OVGenericRange<int>>& /*requeue*/)
{
    OVSPText* text = GetSPText();
    OVScript* script = GetScript();
    if (!text || !script)
        return;
    // Both bounds are taken before the first rewrite and stay fixed through the loop.
    const std::int32_t lo = text->GetParagraphRange(range.mStart).mStart;
    const std::int32_t hi = text->GetParagraphRange(range.mEnd).mEnd;
    if (!script->GetElementList().FindByName(kCastListElementName))
        return;
    // Without a heading at or before the range the search starts at the
    // range itself.
    const std::int32_t heading = FindSceneHeadingEnd(range.mStart);
    // Starting at the heading finds a cast list that stands before the edited range in the same
    // scene.
    std::int32_t next = heading >= 0 ? heading : range.mStart;
    for (bool first = true;; first = false) {
        const std::int32_t paragraph = NextCastListParagraph(next);
        // The first paragraph found is handled even beyond the range: with hi at 300, one at 350
        // is still rewritten, but a second at 420 ends the loop.
        if (paragraph == -1 || (!first && paragraph >= hi))
            break;
        UpdateCastListParagraph(paragraph, BuildCastListText(paragraph));
        // The end is read after the rewrite because the length may have changed. Should the
        // paragraph's range be empty, the step of one still moves the search forward.
        next = std::max(text->GetParagraphRange(paragraph).mEnd, paragraph + 1);
        // Being inside the loop, this runs only once a cast list paragraph has been handled.
        RemovePendingRange(OVGenericRange<int>(lo, hi));
    }
    // One rebuild serves all rewrites of the pass, and a pass that changed nothing skips it.
    if (mChangedText) {
        script->RebuildScenes();
        mChangedText = false;
    }
}

std::int32_t OVAutoCastListProcessor::FindSceneHeadingEnd(std::int32_t offset) const
{
    OVSPText* text = GetSPText();
    OVScript* script = GetScript();
    const OVElement* heading =
        script ? script->GetElementList().FindByType(OVElement::kSceneHeadingType) : nullptr;
    if (!text || !heading)
        return -1;
    // An offset within a heading belongs to that heading, not to the one before: for a heading at
    // 40 to 60 the answer is 59.
    if (script->GetElementTypeAt(OVTextPosition(offset)) == OVElement::kSceneHeadingType)
        return text->GetParagraphRange(offset).mEnd - 1;
    return text->FindPreviousParagraphOfStyle(heading->GetParagraphSpec().GetStyleSheetID(),
                                              OVTextPosition(offset));
}

void OVAutoCastListProcessor::Notify(const OVNotification& notification)
{
    OVSPText* text = GetSPText();
    OVScript* script = GetScript();
    if (!text || !script || script->GetSceneCount() == 0)
        return;
    const std::string name = notification.GetName();
    if (name == kScenePropertiesChangedNotification || name == kElementChangedNotification) {
        // The place of the change is taken from the selection; if that spans several scenes, only
        // the first is queued.
        const OVScript::Scenes scenes = script->CollectScenes(kSelectionRangeSpec);
        if (!scenes.empty())
            AddRange(scenes.front().GetRange(), false);
    } else if (name == kCastListSortOrderChangedNotification) {
        // The sort order affects every list, wherever the selection is.
        AddRange(GetDocumentRange(), false);
    }
}

std::string OVAutoCastListProcessor::BuildCastListText(std::int32_t offset) const
{
    OVScript* script = GetScript();
    if (!script)
        return std::string();
    // The scene is read from the text as it stands: an earlier rewrite of
    // this pass may have moved the scenes the script listed.
    const OVScript::Scenes scenes = script->CollectScenes(OVRangeSpec(offset, offset));
    if (scenes.empty())
        return std::string();
    const OVCastListHelper helper(script);
    OVCastList castList = helper.BuildSceneCastList(scenes.front());
    // ProcessRange writes this result as it is, so a scene without characters empties its
    // paragraph instead of showing "()".
    if (castList.Size() == 0)
        return std::string();
    const int kind = script->GetCastListSortOrder();
    // The custom order needs the helper, which was given the script; the list sorts itself for the
    // other kinds.
    if (kind == OVCastList::kSortCustom)
        helper.SortByCustomOrder(castList);
    else
        castList.Sort(kind);
    std::string text = "(";
    for (auto member = castList.Begin(); member != castList.End(); ++member)
        text += (member == castList.Begin() ? "" : ", ") + member->GetName();
    return text + ")";
}

std::int32_t OVAutoCastListProcessor::FindCastListParagraph(const OVGenericRange<int>& range) const
{
    const std::int32_t found = NextCastListParagraph(range.mStart, range.mEnd);
    // A start exactly at the range end still counts: for 100 to 400, a paragraph at 400 is
    // accepted and one at 401 gives -1.
    return found != -1 && found <= range.mEnd ? found : -1;
}

void OVAutoCastListProcessor::UpdateCastListParagraph(std::int32_t offset, const std::string& text)
{
    OVSPText* script = GetSPText();
    if (!script)
        return;
    const OVGenericRange<int> paragraph = script->GetParagraphTextRange(offset);
    // Equal text causes no edit, undo step or scene rebuild. Case is ignored, so "(Anna, Ben)"
    // stays when "(ANNA, BEN)" was built.
    if (EqualsNoCase(script->GetText(OVRangeSpec(paragraph), false, false), text))
        return;
    {
        // The inner braces close the undo group right after the replacement.
        StUndoGroup group(script, kUndoRewrite, true);
        script->ReplaceText(text, OVRangeSpec(paragraph), true, true);
    }
    // The replacement leaves the paragraph's start in place but can move its end, so the range is
    // read again from the start.
    const OVGenericRange<int> rewritten = script->GetParagraphRange(paragraph.mStart);
    // An empty range means nothing is recorded yet; merging with its 0 would stretch the result to
    // the start of the text. Otherwise the span covers both: 10 to 20 and 40 to 55 give 10 to 55.
    mChangedRange = mChangedRange.mStart < mChangedRange.mEnd
                        ? OVGenericRange<int>(std::min(mChangedRange.mStart, rewritten.mStart),
                                              std::max(mChangedRange.mEnd, rewritten.mEnd))
                        : rewritten;
    mChangedText = true;
}
