/*
 * Carries out the show-tab commands for subclasses that supply only a tab name, and creates those
 * commands by index. Execute and UpdateUI reach the palette through GetPalette, which may give
 * null.
 */
#include "OVShowNavigatorTabCommand.h"

#include "OVCommandUIObject.h"
#include "OVDynamic.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVShowCharacterNavigatorCommand.h"
#include "OVShowHideNavigatorCommand.h"
#include "OVShowNoteNavigatorCommand.h"
#include "OVShowSceneNavigatorCommand.h"

bool OVShowNavigatorTabCommand::Execute()
{
    OVNavigatorWindow* window = GetPalette();
    if (!window)
        return true;
    if (!window->IsVisible())
        window->Show();
    window->SelectTab(GetTabName());
    // Asked for after SelectTab, so the rebuild goes to what the window returns once the new tab
    // is chosen.
    if (OVDynamic* dynamic = window->GetDynamic())
        dynamic->RebuildAll();
    return true;
}

bool OVShowNavigatorTabCommand::UpdateUI(OVCommandUIObject& item)
{
    const OVNavigatorWindow* window = GetPalette();
    item.SetEnabled(window && window->HasTab(GetTabName()));
    return true;
}

// Makes a new object on each call and returns it as a raw pointer.
OVCommandImp* OVShowNavigatorTabCommand::Create(int index)
{
    switch (index) {
    case 0:
        return new OVShowSceneNavigatorCommand;
    case 1:
        return new OVShowNoteNavigatorCommand;
    case 2:
        return new OVShowCharacterNavigatorCommand;
    default:
        return new OVShowHideNavigatorCommand;
    }
}

OVNavigatorWindow* OVShowNavigatorTabCommand::GetPalette() const
{
    return OVNavigator::GetInstance().GetNavigatorWindow();
}
