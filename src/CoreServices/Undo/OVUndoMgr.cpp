#include "OVUndoMgr.h"

#include "OVCoreStrings.h"
#include "OVNotificationCenter.h"
#include "OVStringResourceMgr.h"
#include "OVSubject.h"
#include "OVUndoObject.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"

namespace {

const std::string kUndoUsageEvent = "Undo";
const std::string kRedoUsageEvent = "Redo";

// The open group while a step is applied: it records nothing and is never
// pushed.
class OVApplyingUndoGroup : public OVUndoObject
{
public:
    std::unique_ptr<OVUndoObject> Undo() override { return nullptr; }
};

} // namespace

OVUndoMgr::OVUndoMgr() : mLevelLimit(0), mLastActionWasUndo(false), mOpenGroup(nullptr), mNesting(0)
{}

OVUndoMgr::~OVUndoMgr()
{
    ClearUndo();
    ClearRedo();
}

void OVUndoMgr::BeginUndoGroup(int commandId, bool reuseTop, OVUndoable* undoable)
{
    if (mOpenGroup != nullptr) {
        ++mNesting;
        return;
    }

    OVUndoObject* top = GetUndoTop();
    // The first edit after a save is a step of its own, so that undoing it
    // comes back to the saved state; only a step reused on purpose grows.
    const bool topIsSaved = GetUndoCount() == mSavedDepth;
    // Upkeep that follows an edit joins its step, but only a step that
    // records text edits: one that ignores them would leave the change out
    // of the history. It makes a step of its own then.
    const bool joinsTop = reuseTop && top != nullptr && top->RecordsTextEdits();
    if (top != nullptr && (joinsTop || (!topIsSaved && top->CanMerge(commandId, top)))) {
        if (topIsSaved)
            mSavedDepth = kSavedStateLost;
        ClearRedo();
        mOpenGroup = top;
        return;
    }

    if ((!reuseTop || top != nullptr) && undoable != nullptr) {
        mNewGroup = undoable->CreateUndoObject(commandId);
        mOpenGroup = mNewGroup.get();
    }
}

void OVUndoMgr::EndUndoGroup(OVUndoable* undoable)
{
    if (mOpenGroup == nullptr)
        return;
    if (mNesting > 0) {
        --mNesting;
        return;
    }

    mOpenGroup->GroupClosed();
    mOpenGroup = nullptr;
    // A reused or merged step is already in the history: nothing to push.
    std::unique_ptr<OVUndoObject> group = std::move(mNewGroup);
    if (group == nullptr || group->IsEmpty())
        return;

    // A new edit after undoing past the saved state leaves it behind.
    if (GetUndoCount() < mSavedDepth)
        mSavedDepth = kSavedStateLost;
    Push(mUndoHistory, std::move(group));
    ClearRedo();
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance()) {
        const auto* subject = dynamic_cast<const OVSubject*>(undoable);
        center->Post(kUndoRedoChangedNotification, static_cast<const void*>(subject));
    }
}

void OVUndoMgr::TrackEdit(int kind, const OVKey* key, const std::string* text)
{
    if (mOpenGroup != nullptr)
        mOpenGroup->TrackEdit(kind, key, text);
}

void OVUndoMgr::WillChangeOutsideAStep()
{
    if (mOpenGroup != nullptr || mApplying)
        return;
    ClearUndo();
    ClearRedo();
}

void OVUndoMgr::Undo()
{
    PostUsageEvent(kUndoUsageEvent);
    if (mUndoHistory.empty())
        return;
    mLastActionWasUndo = true;
    Apply(mUndoHistory, mRedoHistory);
    UndoneOrRedone();
}

void OVUndoMgr::Redo()
{
    PostUsageEvent(kRedoUsageEvent);
    if (mRedoHistory.empty())
        return;
    mLastActionWasUndo = false;
    Apply(mRedoHistory, mUndoHistory);
    UndoneOrRedone();
}

void OVUndoMgr::Apply(History& from, History& to)
{
    try {
        // Taken out first, so that groups the step opens and closes while it
        // works cannot make another object the one that is removed.
        std::unique_ptr<OVUndoObject> step = std::move(from.back());
        from.pop_back();
        if (step.get() == mOpenGroup)
            ForgetOpenGroup();
        // What the step changes is the step's own: a group opened meanwhile
        // (a command the step runs, a panel committing its fields as the
        // step's notifications reach it) must not push a step of its own,
        // which would also drop the redo history still to be replayed.
        const bool suspend = mOpenGroup == nullptr;
        if (suspend)
            SetOpenGroup(std::make_unique<OVApplyingUndoGroup>());
        mApplying = true;
        std::unique_ptr<OVUndoObject> inverse;
        try {
            inverse = step->Undo();
        } catch (...) {
            mApplying = false;
            if (suspend)
                SetOpenGroup(nullptr);
            throw;
        }
        mApplying = false;
        if (suspend)
            SetOpenGroup(nullptr);
        if (inverse)
            Push(to, std::move(inverse));
        CheckSavedStateReachable();
    } catch (...) {
        // The document no longer matches what the histories recorded.
        mSavedDepth = kSavedStateLost;
        ClearUndo();
        ClearRedo();
    }
}

void OVUndoMgr::Push(History& history, std::unique_ptr<OVUndoObject> object)
{
    history.push_back(std::move(object));
    Trim(history);
}

void OVUndoMgr::Trim(History& history)
{
    if (mLevelLimit == 0)
        return;
    while (history.size() > mLevelLimit) {
        history.pop_front();
        // The oldest undo step gone: the depths below it count one less.
        if (&history == &mUndoHistory && mSavedDepth != kSavedStateLost)
            mSavedDepth = mSavedDepth == 0 ? kSavedStateLost : mSavedDepth - 1;
    }
    CheckSavedStateReachable();
}

void OVUndoMgr::CheckSavedStateReachable()
{
    if (mSavedDepth > GetUndoCount() + GetRedoCount())
        mSavedDepth = kSavedStateLost;
}

void OVUndoMgr::MarkSavedState()
{
    mSavedDepth = GetUndoCount();
}

bool OVUndoMgr::IsAtSavedState() const
{
    return mSavedDepth == GetUndoCount() && mOpenGroup == nullptr;
}

std::string OVUndoMgr::GetUndoTitle() const
{
    return Title(mUndoHistory, GetResourceString(kCoreUndoStr));
}

std::string OVUndoMgr::GetRedoTitle() const
{
    return Title(mRedoHistory, GetResourceString(kCoreRedoStr));
}

std::string OVUndoMgr::Title(const History& history, const std::string& word)
{
    if (history.empty())
        return std::string();
    const std::string name = history.back()->GetName();
    return name.empty() ? word : word + " " + name;
}

void OVUndoMgr::ClearUndo()
{
    // The open group may be the most recent step: it must not dangle.
    if (mOpenGroup != nullptr && mOpenGroup != mNewGroup.get())
        ForgetOpenGroup();
    mSavedDepth = mSavedDepth == GetUndoCount() ? 0 : kSavedStateLost;
    mUndoHistory.clear();
}

void OVUndoMgr::ClearRedo()
{
    mRedoHistory.clear();
    CheckSavedStateReachable();
}

void OVUndoMgr::Clear()
{
    ClearUndo();
    ClearRedo();
}

void OVUndoMgr::SetLevelLimit(std::uint32_t limit)
{
    mLevelLimit = limit;
    Trim(mUndoHistory);
    Trim(mRedoHistory);
}

void OVUndoMgr::SetOpenGroup(std::unique_ptr<OVUndoObject> group)
{
    mNewGroup = std::move(group);
    mOpenGroup = mNewGroup.get();
    if (mOpenGroup == nullptr)
        mNesting = 0;
}

void OVUndoMgr::ForgetOpenGroup()
{
    // The guards still open find no group when they close, and do nothing.
    mOpenGroup = nullptr;
    mNesting = 0;
}

OVUndoObject* OVUndoMgr::GetUndoTop() const
{
    return mUndoHistory.empty() ? nullptr : mUndoHistory.back().get();
}
