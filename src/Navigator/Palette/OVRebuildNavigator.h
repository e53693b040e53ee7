#pragma once

#include "OVObserver.h"
#include "OVPeriodicAction.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class OVGenericMessage;
class OVPeriodicActionInvoker;

// Turns the stream of script, text and selection notifications of typing
// into at most one buffered notification, posted four times a second once
// the user is idle and the front script has settled, so that the navigator
// rebuilds its lists once per pause instead of once per keystroke. An edit
// the lists were not told of by the time the script settles (a paste, an
// undo or a drop whose news a save or the undo itself cleared, or that came
// as one burst) is told once as a script change, and so is a switch of the
// view's layout, which moves the scenes' pages with no edit. A caret move
// a save cleared is told after it. With nothing waiting, its timer sleeps.
class OVRebuildNavigator : public OVPeriodicAction, public OVObserver
{
public:
    OVRebuildNavigator();
    ~OVRebuildNavigator() override;
    OVRebuildNavigator(const OVRebuildNavigator&) = delete;
    OVRebuildNavigator& operator=(const OVRebuildNavigator&) = delete;

    // Posts the pending notification unless the front script is still busy.
    void DoPeriodicAction() override;
    // A notification waits, or an edit of the front script not yet told of:
    // the timer stays awake until it is told, though its news was cleared
    // while the script was busy.
    bool HasPendingWork() const override;
    void Notify(const OVNotification& notification) override;

    // The name of the buffered notification waiting, "" when none.
    std::string GetPendingName() const;
    // Nothing is waiting to be told, and the lists were told of the front
    // script as its text stands.
    bool IsSettled() const;
    // The lists were built whole for the front script as its text stands.
    void TakeFrontScriptAsTold();

private:
    struct Pending
    {
        std::unique_ptr<OVGenericMessage> mMessage;
        const void* mSender = nullptr;
        int mPriority = 0;
    };

    void Queue(const std::string& name, const void* sender, int priority);

    // The script whose edits the lists were told of, and its text's change
    // count then.
    const void* mToldScript = nullptr;
    std::int32_t mToldChanges = 0;

    std::unique_ptr<OVPeriodicActionInvoker> mInvoker;
    std::list<Pending> mPending;
    // A caret move whose news a save cleared: the lists still follow it
    // once the save is done. Its buffered name ("" when none), and sender.
    std::string mOwedSelection;
    const void* mOwedSelectionSender = nullptr;
    bool mSwallow = false;
};
