#include "OVScene.h"

#include "OVDeletionMgr.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVOrvaneStrings.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace {

// A kept copy of a heading run is written back only when it belonged to a
// paragraph.
bool CoversText(const OVSPParagraphRun& run)
{
    const OVGenericRange<int> range = run.GetRange();
    return range.mStart < range.mEnd;
}

// The character before the offset is a return.
bool EndsParagraph(const OVSPText& text, std::int32_t offset)
{
    return offset > 0 && text.GetCharAt(offset - 1) == '\r';
}

} // namespace

bool OVScene::IsOmitted() const
{
    if (!IsInText())
        return false;
    std::int32_t offset = mOffset;
    // Only a marker inside the scene counts: the search ends with the scene,
    // not the text.
    const std::int32_t end = GetRange().mEnd;
    const OVEmbeddedRef found =
        mText->FindEmbeddedRefOfTypeBefore(offset, OVEmbeddedRef::kOmittedScene, end);
    return found.GetType() == OVEmbeddedRef::kOmittedScene && offset >= 0 && offset < end;
}

void OVScene::Omit()
{
    // Omitting twice would fold the marker into a second one.
    if (!IsInText() || IsOmitted())
        return;
    // The copy comes first: when it cannot be made nothing has changed yet.
    // It ends its last paragraph, as every file stores an omitted scene,
    // though the scene runs to the end of a text whose last paragraph has
    // no return.
    OVEmbeddedOmittedScene omitted;
    {
        const std::unique_ptr<OVQuireText> copy = mText->CopyRange(OVRangeSpec(GetRange()));
        const std::int32_t length = copy->GetTextLength();
        if (length == 0 || copy->GetCharAt(length - 1) != '\r')
            copy->InsertTextAt("\r", OVTextPosition(length));
        omitted.SetText(*copy);
    }

    const std::vector<int> notes = DetachNotes();
    std::optional<OVSPParagraphRun> headingRun;
    if (const OVSPParagraphRun* run = FindParagraphRun())
        headingRun = *run;
    OVTextLocker locker(mText, false);

    const OVGenericRange<int> heading = mText->GetParagraphTextRange(mOffset);
    mText->Select(OVRangeSpec(heading), false);
    mText->ReplaceText(GetResourceString(kOrvaneOmittedSceneHeadingStr), OVRangeSpec(heading), true,
                       false);
    const std::int32_t markerAt = mText->GetParagraphTextRange(mOffset).mEnd;
    mText->Select(OVRangeSpec(markerAt), false);
    mText->InsertEmbeddedRef(omitted, OVTextPosition(markerAt), true);

    // From the paragraph after the heading to the scene's end: the heading
    // keeps its own return, and with it its element. A scene that ends the
    // text without a return gives the heading's up too: the heading becomes
    // the last paragraph, as the scene's last one was.
    std::int32_t bodyStart = mText->GetParagraphRange(mOffset).mEnd;
    const std::int32_t sceneEnd = GetRange().mEnd;
    if (bodyStart < sceneEnd && !EndsParagraph(*mText, sceneEnd))
        bodyStart = mText->GetParagraphTextRange(mOffset).mEnd;
    if (bodyStart < sceneEnd)
        mText->DeleteText(OVRangeSpec(bodyStart, sceneEnd));

    if (headingRun && CoversText(*headingRun) && !FindParagraphRun())
        ReplaceParagraphRun(*headingRun);
    // The caret is at the marker: the notes go back into the heading.
    ReattachNotes(notes);
    mText->ScrollToSelection();
}

void OVScene::Unomit()
{
    if (!IsOmitted())
        return;
    std::int32_t markerAt = mOffset;
    const OVEmbeddedRef found =
        mText->FindEmbeddedRefOfType(false, markerAt, OVEmbeddedRef::kOmittedScene);
    // The saved text is read out of the marker before the marker goes.
    const OVEmbeddedOmittedScene omitted(found.GetHandle());
    const OVQuireText& saved = *omitted.GetQuireText();
    const std::int32_t savedLength = saved.GetTextLength();
    // A marker read from elsewhere may hold nothing to put back.
    if (savedLength == 0)
        return;
    // The marker's paragraph gives up its return only to a text that brings
    // its own, so that the next scene's heading stays a paragraph of its own.
    // The text's last paragraph has no return to give up: the saved text's
    // last one stays out.
    OVGenericRange<int> replaced = mText->GetParagraphRange(markerAt);
    const bool bringsReturn = saved.GetCharAt(savedLength - 1) == '\r';
    const bool lastParagraph = replaced == mText->GetParagraphTextRange(markerAt);
    if (!bringsReturn)
        replaced = mText->GetParagraphTextRange(markerAt);
    std::unique_ptr<OVQuireText> withoutReturn;
    if (bringsReturn && lastParagraph)
        withoutReturn = saved.CopyRange(OVRangeSpec(0, savedLength - 1));

    const std::vector<int> notes = DetachNotes();
    std::optional<OVSPParagraphRun> headingRun;
    if (const OVSPParagraphRun* run = FindParagraphRun())
        headingRun = *run;
    OVTextLocker locker(mText, false);

    OVGenericRange<int> restored(replaced.mStart, replaced.mStart);
    if (!withoutReturn)
        restored = mText->InsertQuireText(&saved, OVRangeSpec(replaced));
    else if (withoutReturn->GetTextLength() > 0)
        restored = mText->InsertQuireText(withoutReturn.get(), OVRangeSpec(replaced));
    else
        mText->DeleteText(OVRangeSpec(replaced));
    // Deletions recorded while the scene was folded away are no deletions
    // of the text that is back.
    if (OVDeletionMgr* deletions = mText->GetDeletionMgr())
        deletions->RemoveDeletionRuns(-1, restored);

    if (headingRun && CoversText(*headingRun))
        ReplaceParagraphRun(*headingRun);
    mText->Select(OVRangeSpec(GetRange().mStart), false);
    ReattachNotes(notes);
}

std::vector<int> OVScene::DetachNotes()
{
    std::vector<int> ids;
    if (!IsInText())
        return ids;
    OVSPParagraphDataMgr& runs = mText->GetTextData().mParagraphDataMgr;
    const OVGenericRange<int> scene = GetRange();
    // A run that reaches over several paragraphs gives its notes once.
    std::set<const OVSPParagraphRun*> visited;
    for (std::int32_t offset = scene.mStart; offset < scene.mEnd;) {
        const OVGenericRange<int> paragraph = mText->GetParagraphRange(offset);
        if (const OVSPParagraphRun* run = runs.FindRunAt(paragraph.mStart);
            run && visited.insert(run).second) {
            const std::vector<int> held = run->GetScriptNoteIDs();
            ids.insert(ids.end(), held.begin(), held.end());
        }
        offset = std::max(paragraph.mEnd, offset + 1);
    }
    if (OVScriptNoteMgr* manager = mText->GetScriptNoteMgr())
        for (const int id : ids)
            if (const std::shared_ptr<OVScriptNote> note = manager->FindScriptNote(id))
                manager->UnanchorScriptNote(note);
    return ids;
}

void OVScene::ReattachNotes(const std::vector<int>& ids)
{
    OVScriptNoteMgr* manager = mText ? mText->GetScriptNoteMgr() : nullptr;
    if (!manager)
        return;
    for (const int id : ids)
        if (const std::shared_ptr<OVScriptNote> note = manager->FindScriptNote(id))
            manager->AnchorScriptNote(note);
}
