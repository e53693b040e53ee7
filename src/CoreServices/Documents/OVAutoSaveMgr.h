#pragma once

#include "OVObserver.h"
#include "OVPeriodicAction.h"
#include "OVStreamObject.h"
#include "OVTickClock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class OVDocument;
class OVPeriodicActionInvoker;

// Saves every open document that has unsaved changes at a fixed interval,
// optionally after asking the user. It counts the seconds its once-a-second
// tick runs while the user is not typing and a document has unsaved changes
// (asleep otherwise, woken when a document is marked dirty). Between the
// user's acts its timer sleeps until the autosave is due and the waking tick
// counts the seconds slept, so an idle program is woken only for the save.
// It keeps its three settings (enabled, interval in minutes, ask first) in
// the preference data store under kPreferenceKey. The application creates
// it at start-up and deletes it at shut-down. Main thread only.
class OVAutoSaveMgr : public OVPeriodicAction, public OVStreamObject, public OVObserver
{
public:
    static constexpr const char* kPreferenceKey = "AutO";
    static constexpr int kDefaultInterval = 15;
    // Seconds per counted tick, and per minute.
    static constexpr int kSecondsPerMinute = 60;
    // With asking on, the user must have been quiet this long before the
    // question may appear.
    static constexpr OVTicks kQuietTicksBeforeAsking = 6 * OVTickClock::kTicksPerSecond;
    // An autosave never starts within this many ticks of the last user event.
    static constexpr OVTicks kMinimumQuietTicks = 5;

    // Answers true while the user is in the middle of something no autosave
    // may interrupt: a modal window is up or a mouse button is down.
    using UserBusySource = std::function<bool()>;

    // Disabled with the defaults, then the stored settings; starts its
    // once-a-second timer through the periodic-action factory.
    OVAutoSaveMgr();
    // Stores the settings, then stops the timer.
    ~OVAutoSaveMgr() override;

    OVAutoSaveMgr(const OVAutoSaveMgr&) = delete;
    OVAutoSaveMgr& operator=(const OVAutoSaveMgr&) = delete;

    // One second, and the whole seconds after the first that the timer
    // slept: when enabled, autosaves once the interval is up (and starts
    // counting again once that ran), then counts the second.
    void DoPeriodicAction() override;
    bool RunsWhileTyping() const override;
    // Enabled, with an open document that has unsaved changes, and due.
    bool HasPendingWork() const override;
    // Enabled with unsaved changes and not yet due: until the tick that
    // finds the interval up.
    int GetMillisecondsUntilDue() const override;
    // Counts the whole seconds slept before the user acted.
    void WokeEarly() override;
    // A document marked dirty wakes the timer.
    void Notify(const OVNotification& notification) override;
    // The defaults (enabled, every 15 minutes, asking first), then whatever
    // is stored. A stored value that does not read cleanly is ignored.
    virtual void LoadPreferences();
    // Enabled, interval, ask; the interval goes through SetInterval's rule,
    // and nothing changes unless all three were read.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    // Whether an autosave may start now: not while the user is about to be
    // asked but has been active in the last 6 seconds, not while suspended,
    // not while a modal window is up or a mouse button is down.
    virtual bool IsReadyToSave();
    // Asks whether to autosave the document; true for Save. Applies the
    // answers of the check boxes.
    virtual bool AskBeforeSaving(OVDocument* document);
    // The same question about count documents at once.
    bool AskBeforeSavingSeveral(int count);

    // Saves the dirty documents now, asking first when asking is on. False
    // when the time is not right (IsReadyToSave), so that the next tick
    // tries again; true otherwise, also when nothing was saved because the
    // user declined or nothing was dirty.
    bool AutosaveNow();

    bool IsEnabled() const { return mEnabled; }
    // A change also starts the count again.
    void SetEnabled(bool enabled);
    // 3, 5, 10, 15, 30 or 60.
    static bool IsValidInterval(int minutes);
    int GetInterval() const { return mInterval; }
    // Ignores invalid intervals. A shorter interval that the time counted so
    // far already exceeds makes the next tick due. A sleeping timer wakes
    // for the new due time.
    void SetInterval(int minutes);
    bool IsAskingFirst() const { return mAsk; }
    void SetAskingFirst(bool ask) { mAsk = ask; }
    // Writes the three settings now, as the destructor does.
    void SavePreferences();
    bool IsEnabledWithAsk() const { return mEnabled && mAsk; }
    // The interval is up.
    bool IsDue() const;
    void ResetElapsed();
    // Seconds counted since the last autosave.
    int GetElapsed() const { return mElapsed; }
    bool IsSuspended() const { return mSuspended; }
    void SetSuspended(bool suspended) { mSuspended = suspended; }

    // The platform's answer to "is the user busy" (empty: never busy).
    static void SetUserBusySource(UserBusySource source);

private:
    // Runs the question and applies its check boxes; true for Save.
    bool Ask(const std::string& title, const std::string& saveButtonTitle);
    // Saves one document in the autosave sequence.
    void SaveDocument(OVDocument& document);
    // Enabled, with an open document that has unsaved changes.
    bool HasUnsavedChanges() const;

    int mElapsed;
    // When the tick that let the timer sleep counted its second; empty
    // while the timer ticks or sleeps without a due time.
    std::optional<OVTicks> mSleepingSince;
    std::unique_ptr<OVPeriodicActionInvoker> mInvoker;
    bool mEnabled;
    int mInterval;
    bool mAsk;
    bool mSuspended;
};
