/*
 * Turns notifications into the least work that keeps one navigator list current. The constructor
 * subscribes to a fixed set of names, and Notify picks for each a new filter, a row update, a
 * selection or a full rebuild. Most paths end in SyncSelection, which moves the selection only for
 * a pane whose script the table shows. mSuspended is the state shared by the paths: it is set
 * while a document is being opened and holds back both Rebuild and the update after an edit.
 */
#include "OVDynamic.h"

#include "OVDisplayPane.h"
#include "OVDynamicTable.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVScriptPaneInterface.h"

namespace {

// Names without a branch of their own in Notify, such as "Scene Numbers Changed" or "switch panel
// type", fall to its last else and rebuild the list. A name added here without a branch does the
// same.
constexpr const char* kDynamicObservedNames[] = {
    "Active Document Changed",
    "document window activated",
    "Table Sort Changed",
    "Buffered Script Changed Message",
    "Scene Numbers Changed",
    "switch panel type",
    "Buffered Selected Scene Changed Message",
    "Pane Activated",
    "scene properties changed",
    "Script Note Data Updated",
    "All Script Note Data Updated",
    "Select ScriptNote",
    "Navigator Selected Scene",
    "document is being opened",
    "document has finished opening",
    "update filter",
};

} // namespace

OVDynamic::OVDynamic(std::shared_ptr<OVDynamicTable> table) : mTable(std::move(table))
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    for (const char* name : kDynamicObservedNames) {
        // Sorting is heard from this list's own table only. The sender is matched as an untyped
        // pointer, so the table is first cast to its OVSubject part, whose address may differ from
        // that of the table object.
        if (std::string(name) == "Table Sort Changed")
            centre->AddObserver(
                this, name, static_cast<const void*>(static_cast<const OVSubject*>(mTable.get())));
        else
            centre->AddObserver(this, name);
    }
}

OVDynamic::~OVDynamic()
{
    // FindInstance may give null when the centre no longer exists, and then there is nothing to
    // unregister from.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
}

void OVDynamic::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == "update filter") {
        mTable->SetFilter(notification.GetArgument());
        Rebuild();
    } else if (name == "Buffered Selected Scene Changed Message") {
        if (OVScriptPaneInterface* pane = OVNavigator::GetFrontPaneSending(notification))
            SyncSelection(pane, notification);
    } else if (name == "Pane Activated") {
        // The sender may be null here when the front pane did not post the message; SyncSelection
        // tests for that itself.
        SyncSelection(OVNavigator::GetFrontPaneSending(notification), notification);
    } else if (name == "Select ScriptNote" || name == "Navigator Selected Scene") {
        mTable->SelectRowForNotification(notification, nullptr);
    } else if (name == "Table Sort Changed") {
        SyncWithFrontPane();
    } else if (name == "scene properties changed" || name == "Script Note Data Updated") {
        mTable->UpdateForNotification(name, notification.GetArgument());
        SyncWithFrontPane();
    } else if (name == "Buffered Script Changed Message") {
        // While a document is being opened neither the rows nor the selection are touched.
        if (mSuspended)
            return;
        mTable->UpdateRowsAfterEdit();
        SyncWithFrontPane();
    } else if (name == "document is being opened") {
        mSuspended = true;
    } else if (name == "document has finished opening") {
        // The activation that follows the opening rebuilds the list once.
        mSuspended = false;
    } else {
        Rebuild();
    }
}

void OVDynamic::Rebuild()
{
    if (mSuspended)
        return;
    mTable->RebuildRows();
    SyncWithFrontPane();
}

void OVDynamic::RebuildAll()
{
    // The scenes are refreshed even while suspended, since only Rebuild tests the flag.
    mTable->RefreshScenes();
    Rebuild();
}

void OVDynamic::SyncSelection(OVScriptPaneInterface* pane, const OVNotification& notification)
{
    // A pane showing a different script must not move the selection, as its item means nothing
    // among these rows.
    if (!pane || !pane->GetScript() || !mTable->ShowsScript(pane->GetScript()))
        return;
    if (mTable->IsShown())
        mTable->SelectRowForNotification(notification, pane);
}

void OVDynamic::SyncWithFrontPane()
{
    SyncSelection(OVNavigator::GetFrontScriptPane(), OVNotification());
}
