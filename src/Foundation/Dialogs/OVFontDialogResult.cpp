/*
 * Runs the installed font dialog and wraps its outcome in a result object.
 */
#include "OVFontDialogResult.h"

#include "OVCommonDialogFactory.h"

OVFontDialogResult::OVFontDialogResult() : mAccepted(false) {}

OVFontDialogResult::OVFontDialogResult(const OVFontDesc& desc) : mAccepted(true), mFontDesc(desc) {}

OVFontDialogResult ChooseFont(const OVFontDesc& desc, int flag)
{
    OVCommonDialogFactory* factory = OVCommonDialogFactory::Instance();
    if (factory == nullptr)
        return OVFontDialogResult();
    // The dialog edits this copy, so the caller's description stays unchanged whether the user
    // accepts or cancels.
    OVFontDesc edited(desc);
    if (!factory->RunFontDialog(edited, flag))
        return OVFontDialogResult();
    return OVFontDialogResult(edited);
}
