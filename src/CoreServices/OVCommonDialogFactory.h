#pragma once

#include "OVAbstractSingleton.h"

class OVFontDesc;

// Makes the standard dialogs that edit a value in place. The platform layer
// installs the one instance at start-up.
class OVCommonDialogFactory : public OVAbstractSingleton<OVCommonDialogFactory>
{
public:
    ~OVCommonDialogFactory() override;

    // Shows the font dialog on the description, modally, and leaves the
    // user's choice in it; answers whether the user accepted. The flag is
    // the caller's (the font menu passes 1).
    virtual bool RunFontDialog(OVFontDesc& desc, int flag) = 0;
};
