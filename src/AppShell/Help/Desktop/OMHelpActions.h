#pragma once

#include <string>

class OVCommandUIObject;
class QAction;

// The application's Help-menu and navigator actions, answered by the
// program's application link: the manual, the samples, the maker's pages,
// the update check, the support dialog, script registration, What's This? mode, and the
// navigator through the tools' hand-offs (an action whose navigator is not
// installed does nothing, and its item is disabled).
class OMHelpActions
{
public:
    static constexpr const char* kShowHelpAction = "showHelp:";
    static constexpr const char* kTutorialOutlineAction = "tutorialOutline:";
    static constexpr const char* kTutorialScriptAction = "tutorialScript:";
    static constexpr const char* kTutorialShootingScriptAction = "tutorialShootingScript:";
    static constexpr const char* kVisitUrlHomeAction = "visitUrlHome:";
    // The support and help pages: the page of the item's id.
    static constexpr const char* kHelpMenuAction = "helpMenuAction:";
    static constexpr const char* kSubmitFeedbackAction = "submitFeedback:";
    // Help > Check for Updates…: the update check by hand.
    static constexpr const char* kCheckForUpdatesAction = "checkForUpdates:";
    static constexpr const char* kVisitUrlOVConnectAction = "visitUrlOVConnect:";
    static constexpr const char* kCustomerSupportAction = "customerSupport:";
    static constexpr const char* kRegisterScriptAction = "registerScript:";
    static constexpr const char* kContextHelpAction = "activateContextHelpMode:";
    static constexpr const char* kToggleNavigatorAction = "toggleNavigator:";
    static constexpr const char* kShowNavigatorTabAction = "showNavigatorTab:";
    static constexpr const char* kShowOverflowNavigatorTabAction = "showOverFlowNavigatorTab:";
    // The sender's segment for showNavigatorTab:, an int property of the
    // item a segmented control sends.
    static constexpr const char* kSelectedSegmentProperty = "selectedSegment";

    OMHelpActions() = delete;

    static bool RespondsToAction(const std::string& action);
    // Runs the action; false when it is not one of these.
    static bool PerformAction(const std::string& action, QAction* item);
    // The samples (enabled) and the navigator's 1439 (its show/hide
    // command's state; disabled without a navigator); false for other ids.
    static bool UpdateCommand(OVCommandUIObject& command);

    // Whether the item, one these actions take, is enabled: a navigator tab
    // of the Navigator submenu only while the palette has its list.
    static bool ValidateMenuItem(QAction* item);

    // 0 scenes, 1 script notes, 2 characters; any other index shows or hides
    // the navigator.
    static void ShowNavTabAtIndex(int index);
};
