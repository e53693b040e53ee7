#include "OVShowNavigatorTabCommand.h"

#include "OVNavigator.h"
#include "OVNavigatorWindow.h"

OVShowNavigatorTabCommand::OVShowNavigatorTabCommand(std::string tabName)
    : mTabName(std::move(tabName))
{}

bool OVShowNavigatorTabCommand::Execute()
{
    OVNavigatorWindow* window = OVNavigator::GetInstance().GetNavigatorWindow();
    if (!window)
        return true;
    if (!window->IsVisible())
        window->Show();
    window->SelectTab(mTabName);
    window->RefreshContents();
    return true;
}
