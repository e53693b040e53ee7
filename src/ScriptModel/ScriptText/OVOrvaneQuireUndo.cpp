#include "OVOrvaneQuireUndo.h"

#include "OVCoreStrings.h"
#include "OVDeletionMgr.h"
#include "OVOrvaneStrings.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"

#include <memory>
#include <utility>

namespace {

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
    mParagraphRuns = data.mParagraphDataMgr.GetRuns();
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

void OVOrvaneQuireUndo::RestoreExtraState()
{
    OVSPTextData& data = mSPText->GetTextData();
    data.mParagraphDataMgr.SetRuns(mParagraphRuns);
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
}
