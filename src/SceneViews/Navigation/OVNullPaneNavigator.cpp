/*
 * Chooses a navigator by the pane's dynamic type.
 */
#include "OVNullPaneNavigator.h"

#include "OVScenePane.h"
#include "OVScenePaneNavigator.h"
#include "OVScriptTextPaneNavigator.h"
#include "OVTextDisplay.h"

OVPaneNavigator* OVNullPaneNavigator::Create(OVDisplayPane* pane)
{
    // A dynamic_cast of null gives null, so a null pane falls through both tests.
    if (dynamic_cast<OVTextDisplay*>(pane))
        return new OVScriptTextPaneNavigator(pane);
    if (dynamic_cast<OVScenePane*>(pane))
        return new OVScenePaneNavigator(pane);
    return new OVNullPaneNavigator;
}

void OVNullPaneNavigator::GoToScene(int) {}
