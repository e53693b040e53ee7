#pragma once

#include "OVCommandImp.h"

class OVOutlinePane;

// Shows a hidden optional field of the outline's rows or hides a shown
// one, keeping the scene that was at the top of the view at the top.
class OVHideShowOutlineFieldCommand : public OVCommandImp
{
public:
    // Field 1 title, 2 summary, 3 action.
    OVHideShowOutlineFieldCommand(OVOutlinePane* pane, int field);

    bool IsValid() override;
    bool Execute() override;
    // Enabled, titled with the field's show or hide text.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    OVOutlinePane* mPane;
    int mField;
};
