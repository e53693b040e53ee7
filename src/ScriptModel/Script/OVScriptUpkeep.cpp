/*
 * Keeps a script's scene list and its scenes' cast lists in step with the text, in two stages. A
 * text change marks the list stale and notes where the dirty range starts; the queued build then
 * updates the list and notes where the range ends. The periodic action rebuilds the cast lists in
 * that range and has the navigator refreshed. A write, which cannot wait for these stages, catches
 * up in one call.
 */
#include "OVScript.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScriptNotifications.h"
#include "OVTextNotifications.h"
#include "QuireDocumentNotifications.h"
#include "StCastListsBuiltOnce.h"

namespace {

// Both markers are negative, so neither can be mistaken for a text offset.
constexpr int kNothingDirty = -2;
constexpr int kEverySceneDirty = -1;

} // namespace

const void* OVScript::GetTextSender() const
{
    // Notify compares senders as bare addresses, and a base's address may differ from that of the
    // whole object, so the pointer goes through OVTextInterface first.
    return static_cast<const void*>(static_cast<OVTextInterface*>(mText.get()));
}

void OVScript::StartObserving()
{
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    const void* text = GetTextSender();
    centre.AddObserver(this, kTextChangedNotification, text);
    centre.AddObserver(this, kSceneNumbersChangedNotification, text);
    centre.AddObserver(this, kCharacterContinuedChangedNotification, text);
    centre.AddObserver(this, kBuildSceneListAtIdleNotification, GetSender());
    centre.AddObserver(this, kCastListSortOrderChangedNotification, GetSender());
    centre.AddObserver(this, kRebuildSceneCastListNotification, GetSender());
    // Registered without a sender, as Notify tests these two names without looking at who posted
    // them.
    centre.AddObserver(this, kDocumentIsBeingOpenedNotification);
    centre.AddObserver(this, kDocumentHasFinishedOpeningNotification);
}

void OVScript::StopObserving()
{
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    centre.Post(kScriptDestroyedNotification, GetSender());
    // A build still queued names this script as its sender, so it is taken out before the script
    // goes.
    centre.DequeueNotification(kBuildSceneListAtIdleNotification, GetSender());
    centre.RemoveObserver(this, std::string());
}

void OVScript::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (notification.mSender == GetTextSender() &&
        (name == kTextChangedNotification || name == kSceneNumbersChangedNotification ||
         name == kCharacterContinuedChangedNotification)) {
        // The built marks are kept by scene offset, and a text change can move the headings or
        // alter the text the lists came from.
        StCastListsBuiltOnce::Forget(*this);
        // Typing only marks the list; it is rebuilt once per centre tick.
        OVNotificationCenter::Instance()->QueueNotification(kBuildSceneListAtIdleNotification,
                                                            GetSender());
        mSceneListStale = true;
        // Only the first change after a tick sets the start. With the caret at 120 for the first
        // change and 150 for the second, the start stays 120; a tick that finds the selection
        // ending at 151 makes the range 120 to 151.
        if (mDirtyStartPending) {
            mDirtySceneRange.mStart = mText->GetSelection().mStart;
            mDirtyStartPending = false;
        }
    } else if (notification.mSender == GetSender()) {
        if (name == kCastListSortOrderChangedNotification) {
            RebuildAllSceneCastLists();
        } else if (name == kBuildSceneListAtIdleNotification) {
            UpdateScenes();
            // A rebuild no text change started (an element changed) has
            // only the selection's scene to examine; left without a start,
            // the range would keep the upkeep waking for ever.
            if (mDirtySceneRange.mStart == kNothingDirty)
                mDirtySceneRange.mStart = mText->GetSelection().mStart;
            mDirtySceneRange.mEnd = mText->GetSelection().mEnd;
            mDirtyStartPending = true;
        } else if (name == kRebuildSceneCastListNotification) {
            // The empty range picks out the scene that holds the offset. Marking its list as built
            // lets the periodic pass skip it.
            const int offset = StringToInt(notification.GetArgument());
            for (OVScene& scene : CollectScenes(OVRangeSpec(offset, offset))) {
                scene.RebuildCastList();
                StCastListsBuiltOnce::MarkBuilt(*this, scene.GetOffset());
            }
        }
    }

    // The two opening notices only switch the flag; any other notification leaves the navigator
    // due for a refresh.
    if (name == kDocumentIsBeingOpenedNotification)
        mOpening = true;
    else if (name == kDocumentHasFinishedOpeningNotification)
        mOpening = false;
    else
        mNavigatorRefreshPending = true;
    // The upkeep's timer sleeps while nothing waits.
    if (mPeriodicInvoker && HasPendingWork())
        mPeriodicInvoker->Resume();
}

bool OVScript::HasPendingWork() const
{
    // A range with one end set counts as work too, so the timer stays awake until the other end is
    // supplied.
    const bool dirty =
        mDirtySceneRange.mStart != kNothingDirty || mDirtySceneRange.mEnd != kNothingDirty;
    return dirty || mNavigatorRefreshPending;
}

void OVScript::DoPeriodicAction()
{
    // Cast lists come before the refresh, so that a navigator reading the script again finds them
    // rebuilt.
    if (mDirtySceneRange.mStart != kNothingDirty || mDirtySceneRange.mEnd != kNothingDirty)
        RebuildDirtySceneCastLists();
    if (mNavigatorRefreshPending) {
        OVNotificationCenter::Instance()->Post(kGeneralRefreshNavigatorNotification, GetSender());
        mNavigatorRefreshPending = false;
    }
}

void OVScript::RebuildDirtySceneCastLists()
{
    Scenes scenes;
    if (mDirtySceneRange.mStart >= 0 && mDirtySceneRange.mEnd >= 0) {
        scenes = CollectScenes(OVRangeSpec(mDirtySceneRange.mStart, mDirtySceneRange.mEnd));
        mDirtySceneRange = OVGenericRange<int>(kNothingDirty, kNothingDirty);
    } else if (mDirtySceneRange.mStart == kEverySceneDirty ||
               mDirtySceneRange.mEnd == kEverySceneDirty) {
        scenes = mScenes;
        mDirtySceneRange = OVGenericRange<int>(kNothingDirty, kNothingDirty);
    } else {
        // One end is still waiting for the change that started it.
        return;
    }
    for (OVScene& scene : scenes) {
        // Built again from the same text, a list comes out as it is.
        if (StCastListsBuiltOnce::IsBuilt(*this, scene.GetOffset()))
            continue;
        scene.RebuildCastList();
        StCastListsBuiltOnce::MarkBuilt(*this, scene.GetOffset());
    }
}

void OVScript::CatchUpSceneCastLists()
{
    if (mDirtySceneRange.mStart == kNothingDirty && mDirtySceneRange.mEnd == kNothingDirty) {
        UpdateScenes();
        return;
    }
    // The changed scenes are known only at the next ticks, which a write
    // cannot wait for: every list is built from the text as it is, and
    // the queued build is done now.
    if (OVNotificationCenter::Instance()->DequeueNotification(kBuildSceneListAtIdleNotification,
                                                              GetSender()) > 0) {
        // The build taken off the queue will not reach Notify, which would have asked for this
        // refresh, so it is asked for here.
        mNavigatorRefreshPending = true;
        if (mPeriodicInvoker)
            mPeriodicInvoker->Resume();
    }
    UpdateScenes();
    for (OVScene& scene : mScenes)
        scene.RebuildCastList();
    mDirtySceneRange = OVGenericRange<int>(kNothingDirty, kNothingDirty);
    mDirtyStartPending = true;
}

// Sets no start for the dirty range: if no text change has done so by the tick, Notify falls back
// on the selection. The stale flag makes UpdateScenes go ahead even when the journal shows no
// edit.
void OVScript::ParagraphFormatChanged(std::int32_t)
{
    OVNotificationCenter::Instance()->QueueNotification(kBuildSceneListAtIdleNotification,
                                                        GetSender());
    mSceneListStale = true;
}
