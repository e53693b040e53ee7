#include "OMSaveAsDialog.h"

#include "OMSavePanel.h"

bool OMSaveAsDialog::RunPanel(std::string& path, std::string& description)
{
    OMSavePanel panel;
    panel.SetTitle(GetTitle());
    panel.SetFormats(GetDescriptions(), GetExtensions());
    panel.SetProposedName(std::string(), GetName());
    if (!panel.Run())
        return false;
    path = panel.GetChosenPath();
    if (path.empty())
        return false;
    const int format = panel.GetChosenFormat();
    description = format >= 0 ? GetDescriptions()[static_cast<std::size_t>(format)] : std::string();
    return true;
}
