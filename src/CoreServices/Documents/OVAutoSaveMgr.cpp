#include "OVAutoSaveMgr.h"

#include "OVAskBeforeAutosaveDialog.h"
#include "OVAskBeforeAutosaveDlgImp.h"
#include "OVAutoSaveActivity.h"
#include "OVCoreStrings.h"
#include "OVDialogFactory.h"
#include "OVDocument.h"
#include "OVEvent.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVNotificationCenter.h"
#include "OVOStream.h"
#include "OVPeriodicActionFactory.h"
#include "OVPeriodicActionInvoker.h"
#include "OVPlatformDocument.h"
#include "OVPrefsDataStore.h"
#include "OVStringResource.h"
#include "OVStringResourceMgr.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Numbered bundle texts of the question.
constexpr int kAskTitleText = 65022;
constexpr int kAskMessageText = 65023;
constexpr int kTurnedOffText = 65026;
constexpr int kSaveAllButtonText = 65031;
constexpr int kAskSeveralTitleText = 65032;

OVAutoSaveMgr::UserBusySource& UserBusy()
{
    static OVAutoSaveMgr::UserBusySource sSource;
    return sSource;
}

std::string AutoSaveText(int id)
{
    return OVStringResource(id).GetString();
}

// The format with its first "%s" or "%d" replaced by the value and "%%" by
// "%". The format is a resource text, so it never reaches printf: a stray
// conversion in it cannot read arguments that are not there.
std::string FormatWithOneValue(const std::string& format, const std::string& value)
{
    std::string result;
    bool replaced = false;
    for (std::string::size_type i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c == '%' && next == '%') {
            result += '%';
            ++i;
        } else if (c == '%' && !replaced && (next == 's' || next == 'd')) {
            result += value;
            replaced = true;
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// Holds the autosave suspension for a pass: questions stay modal while the
// timer keeps ticking.
class StAutoSaveActivity
{
public:
    StAutoSaveActivity() { BeginAutoSaveActivity(); }
    ~StAutoSaveActivity() { EndAutoSaveActivity(); }
    StAutoSaveActivity(const StAutoSaveActivity&) = delete;
    StAutoSaveActivity& operator=(const StAutoSaveActivity&) = delete;
};

// Brackets one document's autosave: the status line and the backup stay
// balanced even when the save throws.
class StAutosaveBracket
{
public:
    StAutosaveBracket(OVDocument& document, const std::string& backupName)
        : mDocument(document), mPlatform(*document.GetPlatformDocument())
    {
        mPlatform.ShowStatusMessage(backupName);
        mDocument.BeginAutosave(backupName);
    }
    ~StAutosaveBracket()
    {
        mDocument.EndAutosave();
        mPlatform.ClearStatusMessage();
    }
    StAutosaveBracket(const StAutosaveBracket&) = delete;
    StAutosaveBracket& operator=(const StAutosaveBracket&) = delete;

private:
    OVDocument& mDocument;
    OVPlatformDocument& mPlatform;
};

// A sleeping timer's due tick may come a little early; it still counts its
// last second.
constexpr OVTicks kEarlyTickSlack = OVTickClock::kTicksPerSecond / 20;

// Whole seconds from since to now, counting a second that lacks no more
// than slack.
int WholeSecondsSince(OVTicks since, OVTicks slack)
{
    const OVTicks now = OVTickClock::GetTicks();
    return now + slack > since
               ? static_cast<int>((now + slack - since) / OVTickClock::kTicksPerSecond)
               : 0;
}

bool IsStillOpen(const OVDocument* document)
{
    const std::vector<OVDocument*>& open = OVDocument::GetOpenDocuments();
    return std::find(open.begin(), open.end(), document) != open.end();
}

} // namespace

OVAutoSaveMgr::OVAutoSaveMgr()
    : mElapsed(0), mEnabled(false), mInterval(kDefaultInterval), mAsk(false), mSuspended(false)
{
    LoadPreferences();
    mElapsed = 0;
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        mInvoker = factory->CreateWithRate(this, 1.0);
    // The centre runs on the platform's timers; without them there is none
    // to build.
    OVNotificationCenter* centre = OVPeriodicActionFactory::Instance()
                                       ? OVNotificationCenter::Instance()
                                       : OVNotificationCenter::FindInstance();
    if (centre)
        centre->AddObserver(this, kActiveDocumentWasMarkedDirtyNotification);
}

OVAutoSaveMgr::~OVAutoSaveMgr()
{
    try {
        SavePreferences();
    } catch (...) {
        // The settings are lost for the next run, but the program can still
        // quit: a destructor must not throw.
    }
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
    mInvoker.reset();
}

void OVAutoSaveMgr::SavePreferences()
{
    if (OVPrefsDataStore* store = OVPrefsDataStore::Instance())
        store->Save(*this, kPreferenceKey);
}

void OVAutoSaveMgr::DoPeriodicAction()
{
    if (!mEnabled)
        return;
    // Each second the timer slept beyond this tick's own would have been a
    // tick that found the interval not yet up.
    if (mSleepingSince)
        mElapsed += std::max(0, WholeSecondsSince(*mSleepingSince, kEarlyTickSlack) - 1);
    mSleepingSince.reset();
    if (IsDue() && AutosaveNow())
        mElapsed = 0;
    ++mElapsed;
    // Ticks that only count may be slept through: the timer sleeps now
    // until the count is due.
    if (GetMillisecondsUntilDue() >= 0)
        mSleepingSince = OVTickClock::GetTicks();
}

bool OVAutoSaveMgr::RunsWhileTyping() const
{
    return OVPeriodicAction::RunsWhileTyping();
}

bool OVAutoSaveMgr::HasUnsavedChanges() const
{
    if (!mEnabled)
        return false;
    const std::vector<OVDocument*>& documents = OVDocument::GetOpenDocuments();
    return std::any_of(documents.begin(), documents.end(), [](const OVDocument* document) {
        return document->GetPlatformDocument() && document->IsDirty();
    });
}

bool OVAutoSaveMgr::HasPendingWork() const
{
    return IsDue() && HasUnsavedChanges();
}

int OVAutoSaveMgr::GetMillisecondsUntilDue() const
{
    if (IsDue() || !HasUnsavedChanges())
        return -1;
    // The tick that finds the interval up comes one second after the one
    // that brings the count there.
    const int ticks = mInterval * kSecondsPerMinute - mElapsed + 1;
    return ticks * 1000;
}

void OVAutoSaveMgr::WokeEarly()
{
    if (!mSleepingSince)
        return;
    mElapsed += WholeSecondsSince(*mSleepingSince, 0);
    mSleepingSince.reset();
}

void OVAutoSaveMgr::ResetElapsed()
{
    mElapsed = 0;
    if (mSleepingSince)
        mSleepingSince = OVTickClock::GetTicks();
}

void OVAutoSaveMgr::Notify(const OVNotification&)
{
    if (mInvoker)
        mInvoker->Resume();
}

void OVAutoSaveMgr::LoadPreferences()
{
    mInterval = kDefaultInterval;
    mEnabled = true;
    mAsk = true;
    OVPrefsDataStore* store = OVPrefsDataStore::Instance();
    if (store == nullptr)
        return;
    try {
        store->Load(*this, kPreferenceKey);
    } catch (const OVException&) {
        // A damaged value keeps the defaults: Read applies nothing it could
        // not read whole.
    }
}

void OVAutoSaveMgr::Read(OVIStream& stream)
{
    bool enabled = mEnabled;
    std::int32_t interval = mInterval;
    bool ask = mAsk;
    // Every read must find its value: a value cut short changes nothing.
    if (!stream.IsGood())
        return;
    stream.ReadBool(enabled);
    if (!stream.IsGood())
        return;
    stream.ReadLong(interval);
    if (!stream.IsGood())
        return;
    stream.ReadBool(ask);
    mEnabled = enabled;
    SetInterval(interval);
    mAsk = ask;
}

void OVAutoSaveMgr::Write(OVOStream& stream)
{
    stream.WriteBool(mEnabled);
    stream.WriteLong(mInterval);
    stream.WriteBool(mAsk);
}

bool OVAutoSaveMgr::IsReadyToSave()
{
    const OVTicks quiet = OVEvent::TicksSinceLastEvent();
    if (IsEnabledWithAsk() && quiet < kQuietTicksBeforeAsking)
        return false;
    if (mSuspended)
        return false;
    if (UserBusy() && UserBusy()())
        return false;
    return quiet > kMinimumQuietTicks;
}

bool OVAutoSaveMgr::AskBeforeSaving(OVDocument* document)
{
    const std::string title = AutoSaveText(kAskTitleText) + " \"" + document->GetFileName() + "\"?";
    return Ask(title, std::string());
}

bool OVAutoSaveMgr::AskBeforeSavingSeveral(int count)
{
    const std::string title =
        FormatWithOneValue(AutoSaveText(kAskSeveralTitleText), std::to_string(count));
    return Ask(title, AutoSaveText(kSaveAllButtonText));
}

bool OVAutoSaveMgr::Ask(const std::string& title, const std::string& saveButtonTitle)
{
    OVAskBeforeAutosaveDialog dialog(title, AutoSaveText(kAskMessageText), saveButtonTitle);
    const int answer = dialog.Run();
    if (dialog.GetTurnOffAutosave())
        OVDialogFactory::ShowMessageBox(AutoSaveText(kTurnedOffText), std::string(),
                                        OVDialogFactory::kOKButtons, kNoteDialogType);
    mAsk = !dialog.GetDontAskAgain();
    mEnabled = !dialog.GetTurnOffAutosave();
    return answer == OVAskBeforeAutosaveDlgImp::kSave;
}

bool OVAutoSaveMgr::AutosaveNow()
{
    if (!IsReadyToSave())
        return false;
    StAutoSaveActivity activity;

    // Saving may open or close documents: work on a copy of the list and
    // skip any document that has gone meanwhile.
    const std::vector<OVDocument*> documents = OVDocument::GetOpenDocuments();
    if (IsEnabledWithAsk()) {
        std::vector<OVDocument*> dirty;
        for (OVDocument* document : documents) {
            if (document->IsDirty())
                dirty.push_back(document);
        }
        if (dirty.empty())
            return true;
        const bool confirmed = dirty.size() == 1
                                   ? AskBeforeSaving(dirty.front())
                                   : AskBeforeSavingSeveral(static_cast<int>(dirty.size()));
        if (!confirmed)
            return true;
    }
    for (OVDocument* document : documents) {
        if (IsStillOpen(document) && document->IsDirty())
            SaveDocument(*document);
    }
    return true;
}

void OVAutoSaveMgr::SaveDocument(OVDocument& document)
{
    const std::string backupName =
        FormatWithOneValue(GetResourceString(kCoreAutosaveBackupNameStr), document.GetFileName());
    StAutosaveBracket bracket(document, backupName);
    document.SaveThroughCommand();
}

void OVAutoSaveMgr::SetEnabled(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    mElapsed = 0;
    mSleepingSince.reset();
    if (enabled && mInvoker)
        mInvoker->Resume();
}

bool OVAutoSaveMgr::IsValidInterval(int minutes)
{
    switch (minutes) {
    case 3:
    case 5:
    case 10:
    case 15:
    case 30:
    case 60:
        return true;
    default:
        return false;
    }
}

void OVAutoSaveMgr::SetInterval(int minutes)
{
    if (!IsValidInterval(minutes))
        return;
    if (minutes < mInterval && minutes < mElapsed / kSecondsPerMinute)
        mElapsed = minutes * kSecondsPerMinute;
    if (minutes == mInterval)
        return;
    mInterval = minutes;
    // The timer sleeps until the old due time: it counts what it slept and
    // ticks again, to sleep until the new one.
    if (mSleepingSince && mInvoker)
        mInvoker->Resume();
}

bool OVAutoSaveMgr::IsDue() const
{
    return mElapsed / static_cast<double>(kSecondsPerMinute) >= mInterval;
}

void OVAutoSaveMgr::SetUserBusySource(UserBusySource source)
{
    UserBusy() = std::move(source);
}
