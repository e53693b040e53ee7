#include "OVRebuildNavigator.h"

#include "FrontScript.h"
#include "OVGenericMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPeriodicActionFactory.h"
#include "OVPeriodicActionInvoker.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "QuireDocuments.h"

#include <algorithm>

namespace {

constexpr double kRebuildRate = 4.0;

constexpr const char* kRebuildObservedNames[] = {
    "Script Changed",
    "Selection Did Change",
    "selected scene changed",
    "Select ScriptNote",
    "Text Changed",
    "General Refresh Navigator",
    "Pane Deactivated",
    "Pane Activated",
    "Active Document Changed",
    "document window activated",
    "document is being saved",
    "Undo Occurred",
    "document closed",
    "scene properties changed",
    "Page Layout Switched",
};

constexpr const char* kRebuildClearingNames[] = {
    "Pane Deactivated",          "Pane Activated",          "Active Document Changed",
    "document window activated", "document is being saved", "Undo Occurred",
    "document closed",
};

// Only the front script, or its text, speaks for the script.
bool FromFrontScript(const OVNotification& notification)
{
    OVScript* script = GetFrontScript();
    if (!script || !notification.mSender)
        return false;
    // The text posts as a text interface.
    const OVTextInterface* text = script->GetText();
    return notification.mSender == script->GetSender() ||
           notification.mSender == static_cast<const void*>(script) ||
           notification.mSender == static_cast<const void*>(text);
}

// How many edits the script's text has had.
std::int32_t ChangesOf(OVScript& script)
{
    OVSPText* text = script.GetText();
    return text ? quire_get_change_counter(text->GetQuireRef()) : 0;
}

} // namespace

OVRebuildNavigator::OVRebuildNavigator()
{
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        mInvoker = factory->CreateWithRate(this, kRebuildRate);
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    for (const char* name : kRebuildObservedNames)
        centre->AddObserver(this, name);
    TakeFrontScriptAsTold();
}

OVRebuildNavigator::~OVRebuildNavigator()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
    mPending.clear();
    mInvoker.reset();
}

void OVRebuildNavigator::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == "Script Changed" || name == "Text Changed") {
        if (!FromFrontScript(notification))
            return;
        if (mSwallow) {
            mSwallow = false;
            return;
        }
        Queue(name == "Script Changed" ? "Buffered Script Changed Message"
                                       : "Buffered Text Changed Message",
              notification.mSender, 2);
    } else if (name == "Page Layout Switched") {
        // The view switched the text's layout (pages on or off): the
        // scenes' pages changed with no edit to tell of it. The rows read
        // the pages that moved again, as after an edit, once the script
        // has settled.
        if (FromFrontScript(notification))
            Queue("Buffered Script Changed Message", notification.mSender, 2);
    } else if (name == "scene properties changed") {
        // A scene's title, colour or summary changed where the lists show
        // it, and they follow it themselves: its edit is told.
        OVScript* script = GetFrontScript();
        if (script && script->GetSender() == mToldScript && FromFrontScript(notification))
            mToldChanges = ChangesOf(*script);
    } else if (name == "Select ScriptNote") {
        mSwallow = true;
    } else if (name == "Selection Did Change") {
        Queue("Buffered Selection Change Message", notification.mSender, 1);
    } else if (name == "selected scene changed") {
        Queue("Buffered Selected Scene Changed Message", notification.mSender, 1);
    } else if (name == "General Refresh Navigator") {
        Queue("Buffered Refresh Navigator Message", notification.mSender, 0);
    } else if (std::any_of(std::begin(kRebuildClearingNames), std::end(kRebuildClearingNames),
                           [&name](const char* clearing) { return name == clearing; })) {
        // A save changes neither the caret nor the script in front: a caret
        // move waiting, or owed from a save just before, still owes the
        // lists its scene.
        if (name != "document is being saved") {
            mOwedSelection.clear();
            mOwedSelectionSender = nullptr;
        }
        if (name == "document is being saved")
            for (const Pending& entry : mPending)
                if (entry.mPriority == 1) {
                    mOwedSelection = entry.mMessage->GetName();
                    mOwedSelectionSender = entry.mSender;
                }
        mPending.clear();
        // Another script in front has its lists built afresh. An edit of
        // the same script not yet told of is still owed to its lists: an
        // undo, a save or the window's activation after a paste leaves its
        // scene selected as before.
        if (name == "document closed") {
            mToldScript = nullptr;
        } else if (name != "Undo Occurred" && name != "document is being saved") {
            OVScript* script = GetFrontScript();
            if (!script || script->GetSender() != mToldScript)
                TakeFrontScriptAsTold();
        }
    }
}

void OVRebuildNavigator::TakeFrontScriptAsTold()
{
    OVScript* script = GetFrontScript();
    mToldScript = script ? script->GetSender() : nullptr;
    mToldChanges = script ? ChangesOf(*script) : 0;
}

void OVRebuildNavigator::Queue(const std::string& name, const void* sender, int priority)
{
    bool needed = true;
    for (auto entry = mPending.begin(); entry != mPending.end();) {
        if (entry->mPriority <= priority) {
            entry = mPending.erase(entry);
            needed = true;
        } else {
            needed = false;
            ++entry;
        }
    }
    if (mPending.empty() || needed)
        mPending.push_back(Pending{std::make_unique<OVGenericMessage>(name), sender, priority});
    if (mInvoker)
        mInvoker->Resume();
}

void OVRebuildNavigator::DoPeriodicAction()
{
    if (OVScript* script = GetFrontScript())
        if (script->IsSceneListStale() || script->IsNavigatorRefreshPending())
            return;
    // The settled script's edits not yet told of (their notifications were
    // cleared, or a burst told of them as a text change only) are told now,
    // once for them all.
    if (mPending.empty()) {
        OVScript* script = GetFrontScript();
        if (script && script->GetSender() != mToldScript)
            TakeFrontScriptAsTold();
        else if (script && ChangesOf(*script) != mToldChanges)
            Queue("Buffered Script Changed Message", script->GetSender(), 2);
        // Behind a script change, which follows the caret as well.
        if (!mOwedSelection.empty())
            Queue(mOwedSelection, mOwedSelectionSender, 1);
        mOwedSelection.clear();
        mOwedSelectionSender = nullptr;
    }
    // Nothing waiting: the timer sleeps until the next notification.
    if (mPending.empty()) {
        if (mInvoker)
            mInvoker->Pause();
        return;
    }
    // Taken off first: the delivery may queue the next one.
    Pending entry = std::move(mPending.front());
    mPending.pop_front();
    if (entry.mMessage->GetName() == "Buffered Script Changed Message")
        TakeFrontScriptAsTold();
    OVNotificationCenter::Instance()->Post(OVNotification(entry.mMessage.get(), entry.mSender));
}

bool OVRebuildNavigator::HasPendingWork() const
{
    if (!mPending.empty() || !mOwedSelection.empty())
        return true;
    OVScript* script = GetFrontScript();
    return script && script->GetSender() == mToldScript && ChangesOf(*script) != mToldChanges;
}

bool OVRebuildNavigator::IsSettled() const
{
    if (HasPendingWork())
        return false;
    OVScript* script = GetFrontScript();
    return !script || (!script->IsSceneListStale() && !script->IsNavigatorRefreshPending() &&
                       script->GetSender() == mToldScript);
}

std::string OVRebuildNavigator::GetPendingName() const
{
    return mPending.empty() ? std::string() : mPending.front().mMessage->GetName();
}
