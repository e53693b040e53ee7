/*
 * Keeps the set of script panes that exist, beside the tab values each pane remembers and the
 * notification it posts. The constructor enters a pane in the set and the destructor takes it out,
 * so a window can check a pointer it does not own before using it.
 */
#include "OVScriptPaneInterface.h"

#include "OVNotificationCenter.h"
#include "OVScript.h"
#include "OVSubject.h"
#include "ScriptPaneNotifications.h"

#include <unordered_set>

namespace {

std::unordered_set<const OVScriptPaneInterface*>& LivePanes()
{
    // Never destroyed: a pane may go after the program's statics.
    static auto* panes = new std::unordered_set<const OVScriptPaneInterface*>;
    return *panes;
}

} // namespace

OVScriptPaneInterface::OVScriptPaneInterface()
{
    LivePanes().insert(this);
}

OVScriptPaneInterface::~OVScriptPaneInterface()
{
    // This runs after the derived destructors, so a pane still counts as live while those are at
    // work.
    LivePanes().erase(this);
}

bool OVScriptPaneInterface::IsLive(const OVScriptPaneInterface* pane)
{
    // The pointer is only compared, not followed, so the address of a pane already deleted may be
    // passed.
    return pane != nullptr && LivePanes().count(pane) != 0;
}

void OVScriptPaneInterface::SetScriptNoteTabValues(const OVScriptNoteNavigatorTabValues& values)
{
    mTabValues.scriptNotes = values;
}

void OVScriptPaneInterface::SetSceneTabValues(const OVSceneNavigatorTabValues& values)
{
    mTabValues.scenes = values;
}

const void* OVScriptPaneInterface::GetPaneSender() const
{
    // The subject part may lie at another address than the pane itself, so a receiver must compare
    // with the subject pointer.
    return static_cast<const void*>(dynamic_cast<const OVSubject*>(this));
}

void OVScriptPaneInterface::PostSelectedSceneChanged()
{
    // The navigator compares the sender with the front pane's subject.
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(kSelectedSceneChangedNotification, GetPaneSender());
}

void OVScriptPaneInterface::UpdateScenes()
{
    if (OVScript* script = GetScript())
        script->UpdateScenes();
}
