/*
 * Maps action names to what the application does for them: commands, web pages, the support dialog
 * or the navigator. PerformAction asks RespondsToAction first, then runs the one matching branch,
 * and most web pages go on through HelpMenuAction. The navigator is reached through the functions
 * in OVAppToolHandoffs, which may be empty, so they are tested before each call. Enabling is
 * answered apart from running: UpdateCommand goes by command id, while ValidateMenuItem and the
 * overflow action both go by an item's position in its menu, so the two must agree on what a
 * position means.
 */
#include "OMHelpActions.h"

#include "HelpLinks.h"
#include "OMCommandRouting.h"
#include "OMCustomerSupportDlgController.h"
#include "OMEmptyCommandUIObject.h"
#include "OVAppToolHandoffs.h"
#include "OVApplicationLauncher.h"
#include "OVCommandUIObject.h"
#include "OVCoreStrings.h"
#include "OVHelpCommand.h"
#include "OVOrvaneCommandFactory.h"
#include "OVStringResourceMgr.h"
#include "OVTutorialCommand.h"
#include "OVUsageEvent.h"
#include "OVUsageTracker.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWhatsThis>

#include <array>

namespace {

// A new action needs an entry here and a branch in PerformAction. Without the entry it is refused
// before any branch is reached; without the branch it answers true and does nothing. The count
// must match the list, since a larger one would leave null names for RespondsToAction to compare.
constexpr std::array<const char*, 15> kHelpActionNames = {
    OMHelpActions::kShowHelpAction,         OMHelpActions::kTutorialOutlineAction,
    OMHelpActions::kTutorialScriptAction,   OMHelpActions::kTutorialShootingScriptAction,
    OMHelpActions::kVisitUrlHomeAction,     OMHelpActions::kHelpMenuAction,
    OMHelpActions::kSubmitFeedbackAction,   OMHelpActions::kVisitUrlOVConnectAction,
    OMHelpActions::kCustomerSupportAction,  OMHelpActions::kRegisterScriptAction,
    OMHelpActions::kContextHelpAction,      OMHelpActions::kToggleNavigatorAction,
    OMHelpActions::kShowNavigatorTabAction, OMHelpActions::kShowOverflowNavigatorTabAction,
    OMHelpActions::kCheckForUpdatesAction,
};

void ExecuteShowHideNavigator()
{
    const OVAppToolHandoffs& handoffs = OVAppToolHandoffs::Get();
    if (handoffs.mShowHideNavigatorCommand)
        handoffs.mShowHideNavigatorCommand().Execute();
}

// The item's place among the items of the menu that holds it; -1 outside a
// menu.
int IndexInParentMenu(QAction* item)
{
    if (!item)
        return -1;
    // An action can be attached to several widgets, such as a toolbar and a menu, so the holders
    // are searched for the first menu. Separators count as items too: placing one above the tab
    // items would shift their indexes.
    for (QObject* holder : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return static_cast<int>(menu->actions().indexOf(item));
    return -1;
}

} // namespace

bool OMHelpActions::RespondsToAction(const std::string& action)
{
    // The tab items have no id: without a navigator nobody takes them, so
    // they are disabled.
    if ((action == kShowNavigatorTabAction || action == kShowOverflowNavigatorTabAction) &&
        !OVAppToolHandoffs::Get().mShowNavigatorTabCommand)
        return false;
    for (const char* name : kHelpActionNames)
        if (action == name)
            return true;
    return false;
}

bool OMHelpActions::PerformAction(const std::string& action, QAction* item)
{
    // Refusing here also stops both tab actions when no navigator is installed, so their branches
    // below can count on the hand-off being present.
    if (!RespondsToAction(action))
        return false;
    if (action == kShowHelpAction) {
        OVHelpCommand().Execute();
    } else if (action == kTutorialOutlineAction) {
        OVTutorialCommand(OVTutorialCommand::kOutlineCommandId).Execute();
    } else if (action == kTutorialScriptAction) {
        OVTutorialCommand(OVTutorialCommand::kScriptCommandId).Execute();
    } else if (action == kTutorialShootingScriptAction) {
        OVTutorialCommand(OVTutorialCommand::kShootingScriptCommandId).Execute();
    } else if (action == kVisitUrlHomeAction) {
        HelpMenuAction(kHomePageCommandId);
    } else if (action == kHelpMenuAction) {
        // The item carries its page's command id as data. Without an item the id is 0, which has
        // neither an event nor a page, so nothing happens.
        HelpMenuAction(item ? item->data().toInt() : 0);
    } else if (action == kSubmitFeedbackAction) {
        HelpMenuAction(kFeedbackPageCommandId);
    } else if (action == kCheckForUpdatesAction) {
        HelpMenuAction(kCheckForUpdatesCommandId);
    } else if (action == kVisitUrlOVConnectAction) {
        HelpMenuAction(kOnlineProjectsCommandId);
    } else if (action == kCustomerSupportAction) {
        // Posted before the dialog because the dialog is modal: the next line returns when the
        // user has closed it.
        PostUsageEvent(OVUsageTracker::kHelpGetHelpEvent);
        OMCustomerSupportDlgController::DoCustomerSupportDlg();
    } else if (action == kRegisterScriptAction) {
        PostUsageEvent(OVUsageTracker::kRegisterScriptEvent);
        const std::string url = GetResourceString(kCoreRegisterScriptURLStr);
        // Without a launcher or an address nothing opens, yet the event has been posted and the
        // action still answers true.
        if (OVApplicationLauncher* launcher = OVApplicationLauncher::Instance();
            launcher && !url.empty())
            launcher->OpenURL(url);
    } else if (action == kContextHelpAction) {
        QWhatsThis::enterWhatsThisMode();
    } else if (action == kToggleNavigatorAction) {
        PostUsageEvent(OVUsageTracker::kToolsShowNavigatorEvent);
        ExecuteShowHideNavigator();
    } else if (action == kShowNavigatorTabAction) {
        const QVariant segment = item ? item->property(kSelectedSegmentProperty) : QVariant();
        // A missing item or property becomes -1, which ShowNavTabAtIndex takes as a request to
        // show or hide the whole navigator; 0 would wrongly pick the first tab.
        ShowNavTabAtIndex(segment.isValid() ? segment.toInt() : -1);
    } else if (action == kShowOverflowNavigatorTabAction) {
        ShowNavTabAtIndex(IndexInParentMenu(item));
    }
    return true;
}

bool OMHelpActions::UpdateCommand(OVCommandUIObject& command)
{
    const int id = command.GetTag();
    // The factory gives a real command for each of these ids, a disabled one for 1439 without a
    // navigator, so UpdateUI is not called on an empty command.
    if (id == OVOrvaneCommandFactory::kShowHideNavigatorCommandId ||
        (id >= OVTutorialCommand::kOutlineCommandId &&
         id <= OVTutorialCommand::kShootingScriptCommandId))
        return OVOrvaneCommandFactory::Create(id).UpdateUI(command);
    return false;
}

bool OMHelpActions::ValidateMenuItem(QAction* item)
{
    if (!item || GetMenuItemAction(*item) != kShowOverflowNavigatorTabAction)
        return true;
    const int index = IndexInParentMenu(item);
    const OVAppToolHandoffs& handoffs = OVAppToolHandoffs::Get();
    // Positions outside 0 to 2 stay enabled because choosing them shows or hides the navigator,
    // which does not depend on a tab's list.
    if (index < 0 || index > 2 || !handoffs.mShowNavigatorTabCommand)
        return true;
    // Starts false so that a tab command that sets no state leaves the item disabled. It is
    // declared before the state object, which is given its address, and so outlives it.
    bool enabled = false;
    OVCommandUIObject state(new OMEmptyCommandUIObject(&enabled));
    handoffs.mShowNavigatorTabCommand(index).UpdateUI(state);
    return enabled;
}

void OMHelpActions::ShowNavTabAtIndex(int index)
{
    const OVAppToolHandoffs& handoffs = OVAppToolHandoffs::Get();
    // The third item of a menu has index 2 and so shows the characters tab; a fourth, index 3,
    // falls through to show or hide.
    if (index >= 0 && index <= 2) {
        if (handoffs.mShowNavigatorTabCommand)
            handoffs.mShowNavigatorTabCommand(index).Execute();
        return;
    }
    ExecuteShowHideNavigator();
}
