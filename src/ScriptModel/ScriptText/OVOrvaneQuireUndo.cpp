#include "OVOrvaneQuireUndo.h"

#include "OVCastMember.h"
#include "OVCoreStrings.h"
#include "OVDeletionMgr.h"
#include "OVElementList.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVScriptNotifications.h"
#include "OVStringResourceMgr.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

bool SameCastMembers(const OVCastList& a, const OVCastList& b)
{
    return a.Size() == b.Size() && std::equal(a.Begin(), a.End(), b.Begin(),
                                              [](const OVCastMember& x, const OVCastMember& y) {
                                                  return x.GetName() == y.GetName() &&
                                                         x.GetArcBeat() == y.GetArcBeat() &&
                                                         x.IsSpeaking() == y.IsSpeaking();
                                              });
}

// Everything a run carries but its range.
bool SameRunContents(const OVSPParagraphRun& a, const OVSPParagraphRun& b)
{
    return a.GetNumber() == b.GetNumber() && a.GetLabel() == b.GetLabel() &&
           a.GetSummary() == b.GetSummary() && a.GetTitle() == b.GetTitle() &&
           a.GetBookmark() == b.GetBookmark() && a.GetLegacyValue() == b.GetLegacyValue() &&
           a.GetColorIndex() == b.GetColorIndex() && a.IsCastListBuilt() == b.IsCastListBuilt() &&
           a.IsNoteIconHighlighted() == b.IsNoteIconHighlighted() &&
           a.GetScriptNoteIDs() == b.GetScriptNoteIDs() && a.GetUserData() == b.GetUserData() &&
           SameCastMembers(a.GetCastList(), b.GetCastList());
}

// The run contents the last step kept, by place, for the next step to
// share where they are still the same.
std::vector<std::weak_ptr<const OVSPParagraphRun>>& LastKeptParagraphRuns()
{
    static std::vector<std::weak_ptr<const OVSPParagraphRun>> kept;
    return kept;
}

// Null for kinds the text names itself.
const OVStringResourceID* NameOfKind(int kind)
{
    switch (kind) {
    case 12:
        return &kCoreClearUndoStr;
    case 13:
        return &kCoreCutUndoStr;
    case 14:
        return &kCoreDragAndDropUndoStr;
    case 17:
        return &kCoreUndoKind17Str;
    case 18:
        return &kCoreReplaceUndoStr;
    case 19:
        return &kCorePageBreakUndoStr;
    case 22:
        return &kCoreSpaceBeforeUndoStr;
    case 1000:
        return &kOrvaneClearScenesUndoStr;
    case 1002:
        return &kOrvaneNewSceneUndoStr;
    case 1003:
        return &kOrvaneMoveScenesUndoStr;
    case 1004:
        return &kOrvaneCutScenesUndoStr;
    case 1005:
        return &kOrvanePasteScenesUndoStr;
    case 1006:
        return &kOrvaneDualDialogueUndoStr;
    case 1008:
        return &kOrvaneChangeElementUndoStr;
    case 1009:
        return &kOrvaneSceneNumbersUndoStr;
    case 1011:
        return &kOrvaneRevisionUndoStr;
    case 1012:
        return &kOrvaneRevertParagraphUndoStr;
    default:
        return nullptr;
    }
}

} // namespace

OVOrvaneQuireUndo::OVOrvaneQuireUndo(int kind, OVSPText* text)
    : OVQuireUndo(kind, text), mSPText(text)
{
    OVSPTextData& data = text->GetTextData();
    const std::vector<OVSPParagraphRun>& runs = data.mParagraphDataMgr.GetRuns();
    std::vector<std::weak_ptr<const OVSPParagraphRun>>& last = LastKeptParagraphRuns();
    std::vector<std::weak_ptr<const OVSPParagraphRun>> kept;
    kept.reserve(runs.size());
    mParagraphRuns.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::shared_ptr<const OVSPParagraphRun> contents =
            i < last.size() ? last[i].lock() : nullptr;
        // Apart from its control block, so that a weak reference left in
        // the cache does not keep the run's memory.
        if (!contents || !SameRunContents(*contents, runs[i]))
            contents = std::shared_ptr<const OVSPParagraphRun>(new OVSPParagraphRun(runs[i]));
        mParagraphRuns.push_back({runs[i].GetRange(), contents});
        kept.push_back(contents);
    }
    last = std::move(kept);
    mLockedPages = data.mLockedPageMgr.GetLockedPagesList();
    if (const OVDeletionMgr* deletions = text->GetDeletionMgr())
        mDeletionRuns = deletions->GetDeletionRuns();
    if (const OVScriptNoteMgr* notes = text->GetScriptNoteMgr())
        mScriptNotes = notes->GetNoteMap();
}

OVOrvaneQuireUndo::~OVOrvaneQuireUndo() = default;

std::string OVOrvaneQuireUndo::GetName() const
{
    if (const OVStringResourceID* id = NameOfKind(GetKind()))
        return GetResourceString(*id);
    return OVQuireUndo::GetName();
}

void OVOrvaneQuireUndo::ElementAdded(const OVElement& element)
{
    mElementsAdded.push_back(element);
}

void OVOrvaneQuireUndo::RestoreExtraState(OVQuireUndo& opposite)
{
    OVSPTextData& data = mSPText->GetTextData();
    std::vector<OVSPParagraphRun> runs;
    runs.reserve(mParagraphRuns.size());
    for (const KeptRun& kept : mParagraphRuns) {
        runs.push_back(*kept.mRun);
        runs.back().SetRange(kept.mRange);
    }
    data.mParagraphDataMgr.SetRuns(runs);
    data.mLockedPageMgr.SetLockedPagesList(mLockedPages);
    if (OVDeletionMgr* deletions = mSPText->GetDeletionMgr(); deletions && mDeletionRuns)
        deletions->SetDeletionRuns(*mDeletionRuns);
    if (OVScriptNoteMgr* notes = mSPText->GetScriptNoteMgr(); notes && mScriptNotes) {
        // The notes the step recorded, each as the note the script holds now
        // where one with its id is there: the note steps act on those, and a
        // note made again under its id by an undone deletion or a redone
        // insertion must not give way to the object recorded here, which
        // later steps may have emptied. Only the notes the edit took out
        // come back as recorded.
        OVScriptNoteMgr::NoteMap restored = *mScriptNotes;
        for (auto& [id, note] : restored)
            if (std::shared_ptr<OVScriptNote> live = notes->FindScriptNote(id))
                note = std::move(live);
        notes->SetNoteMap(restored);
    }
    RestoreElements(opposite);
}

void OVOrvaneQuireUndo::RestoreElements(OVQuireUndo& opposite)
{
    OVElementList* list = mSPText->GetElementList();
    if (!list || (mElementsAdded.empty() && mElementsRemoved.empty()))
        return;
    auto* redo = dynamic_cast<OVOrvaneQuireUndo*>(&opposite);
    std::vector<OVElement> elements = list->GetElements();
    for (const OVElement& added : mElementsAdded) {
        const auto found =
            std::find_if(elements.begin(), elements.end(), [&](const OVElement& element) {
                return element.GetName() == added.GetName();
            });
        if (found == elements.end())
            continue;
        if (redo)
            redo->mElementsRemoved.push_back(*found);
        elements.erase(found);
    }
    for (const OVElement& removed : mElementsRemoved) {
        elements.push_back(removed);
        if (redo)
            redo->mElementsAdded.push_back(removed);
    }
    // A new list: the cached places of the standard elements may point at
    // one that went.
    OVElementList restored;
    restored.GetElements() = std::move(elements);
    *list = restored;
    const OVSPTextScript* script = mSPText->GetScript();
    OVNotificationCenter::Instance()->Post(kElementChangedNotification,
                                           script ? script->GetSender() : nullptr);
}
