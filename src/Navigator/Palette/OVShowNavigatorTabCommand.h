#pragma once

#include "OVCommandImp.h"

#include <string>

class OVNavigatorWindow;

// Brings one tab of the navigator forward: shows a hidden palette first,
// selects the tab and rebuilds its list.
class OVShowNavigatorTabCommand : public OVCommandImp
{
public:
    bool Execute() override;
    // Enabled while the palette has a list for the tab.
    bool UpdateUI(OVCommandUIObject& item) override;

    // The command of a show-tab item: 0 Scenes, 1 Script Notes,
    // 2 Characters, any other index shows or hides the palette.
    static OVCommandImp* Create(int index);

    virtual OVNavigatorWindow* GetPalette() const;
    virtual std::string GetTabName() const = 0;
};
