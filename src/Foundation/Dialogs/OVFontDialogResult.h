#pragma once

#include "OVFontDesc.h"

// What the font chooser answered: whether the user accepted, and the font
// description as the dialog left it.
class OVFontDialogResult
{
public:
    // Not accepted, with a default description.
    OVFontDialogResult();
    // Accepted, with a copy of the description.
    explicit OVFontDialogResult(const OVFontDesc& desc);

    bool IsAccepted() const { return mAccepted; }
    OVFontDesc GetFontDesc() const { return mFontDesc; }

private:
    bool mAccepted;
    OVFontDesc mFontDesc;
};

// Runs the font dialog on a copy of the description. A cancelled dialog, or
// none installed, gives a result that is not accepted and carries a default
// description, never a half-edited one.
OVFontDialogResult ChooseFont(const OVFontDesc& desc, int flag);
