/*
 * Coordinates the navigator's list, reached through GetDynamic, with the pane below it, reached
 * through GetBottomPane; either may be null. Show fills both and registers for notifications,
 * Notify then keeps them in step with the front script, and Hide saves the state and unregisters.
 * mFocus tells whether a control has the focus and so whether typed text is committed before a
 * refresh. The order matters throughout: edits are written first, then the pane follows the
 * script, and the list selects last.
 */
#include "OVNavigatorWindow.h"

#include "FrontScript.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVDynamic.h"
#include "OVDynamicTable.h"
#include "OVMessage.h"
#include "OVNavBottomPaneController.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"
#include "OVTabKeyMessage.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Registered by Show and removed by Hide.
constexpr const char* kNavigatorObservedNames[] = {
    "scene properties changed",
    "Select ScriptNote",
    "Pane Deactivated",
    "Pane Activated",
    "Active Document Changed",
    "document window activated",
    "document is being saved",
    "Undo Occurred",
    "Script Note Data Updated",
    "All Script Note Data Updated",
    "Buffered Script Changed Message",
    "Buffered Selection Change Message",
    "Buffered Selected Scene Changed Message",
    "Buffered Text Changed Message",
    "Buffered Refresh Navigator Message",
    "Control Gained Focus",
    "Control Lost Focus",
};
// Kept out of the list above so that Hide leaves it registered: a hidden navigator still lets go
// of a closed script.
constexpr const char* kNavigatorDocumentClosed = "document closed";

bool NavigatorNameIs(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const char* n) { return name == n; });
}

} // namespace

// The handler keeps a plain pointer to the window and is shared with the bottom pane, so it must
// not be called once the window is gone.
OVNavigatorWindow::OVNavMessageHandler::OVNavMessageHandler(OVNavigatorWindow* window)
    : mWindow(window)
{
    mMessageNames = {"Edit Lose Focus", "Edit Escape Key Pressed", "Tab Key Received"};
}

void OVNavigatorWindow::OVNavMessageHandler::HandleMessage(const OVMessage& message)
{
    const std::string name = message.GetName();
    if (name == "Edit Lose Focus") {
        if (OVNavBottomPaneController* pane = mWindow->GetBottomPane())
            pane->EditLostFocus();
    } else if (name == "Edit Escape Key Pressed") {
        mWindow->Hide();
    } else if (name == "Tab Key Received") {
        // The name alone does not prove the message's type, so one that is no OVTabKeyMessage is
        // ignored.
        if (auto* tab = dynamic_cast<const OVTabKeyMessage*>(&message))
            mWindow->HandleTabKey(tab->IsShiftDown());
    }
}

OVNavigatorWindow::OVNavigatorWindow() = default;

OVNavigatorWindow::~OVNavigatorWindow()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
}

void OVNavigatorWindow::Show()
{
    // No control counts as focused in a newly shown palette, so the first updates do not commit
    // anything.
    mFocus = false;
    OVFloatingPalette::Show();
    // A hidden window hears none of the names that Hide removed, so everything is rebuilt here
    // instead of relying on what was posted meanwhile.
    RefreshContents();
    StartObserving();
    UpdateTabButtons();
}

void OVNavigatorWindow::Hide()
{
    // The base Hide ends in the virtual SaveState, so the divider and the open tab are stored here
    // as well as the visibility.
    OVFloatingPalette::Hide();
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        for (const std::string& name : mObservedNames)
            centre->RemoveObserver(this, name);
}

void OVNavigatorWindow::SaveState()
{
    SaveVisibility(IsVisible());
    SaveSplitterPosition();
    SaveOpenTab();
}

std::string OVNavigatorWindow::GetVisiblePreferenceKey() const
{
    return kVisiblePrefKey;
}

void OVNavigatorWindow::UpdateTopPanel() {}

bool OVNavigatorWindow::HasTab(const std::string& /*tabName*/) const
{
    return true;
}

std::string OVNavigatorWindow::CanonicalTabName(const std::string& tabName)
{
    // Two names lead to the script notes tab. Any name not known, an empty one included, gives the
    // scenes tab, so a stored preference can be passed in unchecked.
    if (tabName == kScriptNotesTab || tabName == kNotesTab)
        return kScriptNotesTab;
    if (tabName == kCharactersTab)
        return kCharactersTab;
    return kScenesTab;
}

std::string OVNavigatorWindow::GetOpenTabPreference()
{
    std::string tab = kScenesTab;
    if (OVPreferencesFactory::Instance())
        OVPreference().GetString(kOpenTabPrefKey, tab);
    return tab;
}

int OVNavigatorWindow::GetSplitterPositionPreference()
{
    // -1 stands for no stored position and is what comes back without a preferences factory.
    int position = -1;
    if (OVPreferencesFactory::Instance())
        OVPreference().GetInt(kSplitterPrefKey, position);
    return position;
}

void OVNavigatorWindow::SaveOpenTab()
{
    if (OVPreferencesFactory::Instance())
        OVPreference().SetString(kOpenTabPrefKey, mTabName);
}

void OVNavigatorWindow::SaveSplitterPosition()
{
    if (OVPreferencesFactory::Instance())
        OVPreference().SetInt(kSplitterPrefKey, GetSplitterPosition());
}

void OVNavigatorWindow::RestoreSplitterPosition(int position)
{
    // The position is read back from the splitter for storing, so the preference holds what the
    // splitter reports and not merely what was asked for.
    SetSplitterPosition(position);
    SaveSplitterPosition();
}

void OVNavigatorWindow::SetFilterText(const std::string& filter)
{
    if (OVDynamic* dynamic = GetDynamic())
        dynamic->GetTable()->SetFilter(filter);
}

void OVNavigatorWindow::RefreshContents()
{
    OVDynamic* dynamic = GetDynamic();
    // Without a list the bottom pane is not refreshed either.
    if (!dynamic)
        return;
    OVScriptPaneInterface* pane = OVNavigator::GetFrontScriptPane();
    dynamic->RebuildAll();
    if (OVNavBottomPaneController* bottom = GetBottomPane()) {
        bottom->ScriptChanged();
        bottom->Refresh();
    }
    // RebuildAll has already selected once, but before the bottom pane heard of the script.
    // Selecting again lets the list match the scene that pane now follows.
    dynamic->SyncSelection(pane, OVNotification());
    mRebuild.TakeFrontScriptAsTold();
}

void OVNavigatorWindow::UpdateBottomPane()
{
    if (OVNavBottomPaneController* bottom = GetBottomPane()) {
        // Typed text is written to its item before the pane is refreshed, and only while a control
        // has the focus. UpdateTopPanel runs even when there is no bottom pane.
        if (mFocus)
            bottom->CommitEdits();
        bottom->Refresh();
    }
    UpdateTopPanel();
}

void OVNavigatorWindow::StartObserving()
{
    // Each call makes a new handler and gives it to the bottom pane of that moment.
    mHandler = std::make_shared<OVNavMessageHandler>(this);
    if (OVNavBottomPaneController* bottom = GetBottomPane())
        bottom->SetMessageHandler(mHandler);
    // The names are copied once and kept, since Hide walks this same list to unregister.
    if (mObservedNames.empty())
        mObservedNames.assign(std::begin(kNavigatorObservedNames),
                              std::end(kNavigatorObservedNames));
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    for (const std::string& name : mObservedNames)
        centre->AddObserver(this, name);
    centre->AddObserver(this, kNavigatorDocumentClosed);
}

void OVNavigatorWindow::FollowFrontWindow(OVNavBottomPaneController& bottom)
{
    // There are three outcomes: a script pane in front is taken over, another kind of document
    // window empties the pane, and nothing in front leaves the pane as it is.
    if (OVScriptPaneInterface* front = OVNavigator::GetFrontScriptPane()) {
        bottom.SetPane(front);
        return;
    }
    // With no document window in front (the palette itself is key, or a
    // dialog or another program is) the script window comes back as it
    // was: the pane keeps its scene. A document window that shows no
    // script (a report, a text) is the front window now: the pane shows
    // nothing of a script behind it, as its list does. What was typed
    // lands in its scene first.
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    // GetFrontScriptPane has already failed, so a front display pane found here shows no script. A
    // front document without such a pane is enough too.
    if (!manager || (!manager->GetFrontDisplayPane() && !manager->GetFrontDocument()))
        return;
    // The commit must come before SetPane, while the pane still knows the item the text was loaded
    // from.
    bottom.CommitEdits();
    bottom.SetPane(nullptr);
}

void OVNavigatorWindow::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    OVNavBottomPaneController* bottom = GetBottomPane();
    // Changes to the script come first and are accepted only from the front script. This block and
    // the next return by themselves; a selection message from another sender matches no later
    // branch and is dropped.
    if (NavigatorNameIs(name, {"Buffered Script Changed Message", "Buffered Text Changed Message",
                               "scene properties changed"})) {
        OVScript* script = GetFrontScript();
        if (!script)
            return;
        // A sender void of type cannot be asked its kind: the front script
        // or its text is accepted.
        const OVTextInterface* text = script->GetText();
        // The text is compared both as its own type and as OVTextInterface, because the base part
        // may have another address and the sender is untyped.
        if (notification.mSender != script->GetSender() &&
            notification.mSender != static_cast<const void*>(script->GetText()) &&
            notification.mSender != static_cast<const void*>(text))
            return;
        // For "scene properties changed" the pane is not told of a changed script and the list is
        // not selected from here; only UpdateBottomPane runs.
        if (bottom && name != "scene properties changed") {
            bottom->ScriptChanged();
            // The list selects the scene the lower pane now follows: heard
            // before this, the list read the scene of before the edit, and
            // an edit told in one notification (a paste) had no later one.
            if (OVDynamic* dynamic = GetDynamic())
                dynamic->SyncWithFrontPane();
        }
        UpdateBottomPane();
        return;
    }
    OVScriptPaneInterface* sender = OVNavigator::GetFrontPaneSending(notification);
    if (NavigatorNameIs(name, {"Buffered Selection Change Message",
                               "Buffered Selected Scene Changed Message", "Select ScriptNote"}) &&
        sender && sender == OVNavigator::GetFrontScriptPane()) {
        if (bottom) {
            // ScriptChanged and SelectSceneFromPane may turn the pane to another item, so pending
            // text is written before either of them.
            if (mFocus)
                bottom->CommitEdits();
            bottom->ScriptChanged();
            // The caret entering a paragraph may pick the item anchored there.
            if (name == "Buffered Selection Change Message")
                bottom->SelectSceneFromPane();
            bottom->Refresh();
        }
        // The list comes last, after the pane has settled on its item. The notification is passed
        // on so that the table can choose the row from it.
        if (OVDynamic* dynamic = GetDynamic())
            dynamic->SyncSelection(sender, notification);
        return;
    }
    if (name == "Pane Deactivated") {
        // A script pane losing its activation matters only when the palette itself is active;
        // otherwise nothing is updated. The sender passed on may be null.
        if (!IsActive())
            return;
        if (bottom)
            bottom->PaneDeactivated(sender);
        UpdateBottomPane();
    } else if (name == "document window activated") {
        if (bottom) {
            // Typed text is committed whatever mFocus says, before the pane can be turned to
            // another window's script.
            bottom->CommitEdits();
            FollowFrontWindow(*bottom);
        }
        UpdateBottomPane();
    } else if (name == "Pane Activated" || name == "Active Document Changed") {
        if (bottom)
            FollowFrontWindow(*bottom);
        // Cleared before UpdateBottomPane, which would otherwise commit the fields after the pane
        // had already been given another script pane.
        mFocus = false;
        UpdateBottomPane();
    } else if (NavigatorNameIs(name,
                               {"Undo Occurred", "Buffered Refresh Navigator Message",
                                "Script Note Data Updated", "All Script Note Data Updated"})) {
        UpdateBottomPane();
    } else if (name == "document is being saved") {
        // The edits are written without refreshing the pane, and only when the palette is active.
        if (IsActive() && bottom)
            bottom->CommitEdits();
    } else if (name == kNavigatorDocumentClosed) {
        // Reached while the palette is hidden too, once it has been shown, because Hide does not
        // unregister this name.
        if (bottom)
            bottom->SetPane(nullptr);
        // The closed script's rows go with it; the next front script
        // rebuilds the list when it is activated.
        if (OVDynamic* dynamic = GetDynamic())
            dynamic->RebuildAll();
        mFocus = false;
    } else if (name == "Control Gained Focus") {
        // From here until the focus is lost or reset, UpdateBottomPane and the selection branch
        // commit typed text before they refresh.
        mFocus = true;
    } else if (name == "Control Lost Focus") {
        mFocus = false;
    }
}
