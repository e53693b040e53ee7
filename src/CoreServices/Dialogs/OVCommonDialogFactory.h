#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>
#include <vector>

class OVDocument;
class OVFontDesc;
class OVSaveAsDialog;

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

    // A save panel offering the document's formats by description (with the
    // extensions in the same order), under the title, proposing the name
    // (the document's title when empty). A factory without save panels
    // answers null.
    virtual std::unique_ptr<OVSaveAsDialog>
    CreateSaveAsDialog(OVDocument* document, const std::vector<std::string>& descriptions,
                       const std::vector<std::string>& extensions, const std::string& title,
                       const std::string& name);
};
