/*
 * Turns a menu command id and its text value into a newly allocated command object, and installs
 * or removes the shared factory that does so.
 */
#include "OMQuireCommandFactory.h"

#include "OVFontMenuCommand.h"
#include "OVFontSizeMenuCommand.h"
#include "OVNotHandledCommand.h"
#include "OVNumberText.h"
#include "OVScalingMenuCommand.h"
#include "OVSpaceBeforeMenuCommand.h"
#include "OVTextDisplay.h"
#include "TextZoom.h"

OMQuireCommandFactory::~OMQuireCommandFactory() = default;

OVCommandImp* OMQuireCommandFactory::CreateCommand(int commandId, OVTextDisplay* display,
                                                   const std::string& value)
{
    // A null display gives a null text, and a command object is still created.
    OVTextInterface* text = display ? display->GetTextInterface() : nullptr;
    switch (commandId) {
    case kZoomCommand:
        // The cast to OVDisplayPane comes first because a void pointer forgets its type, and a
        // base class may sit at a different address from the whole object.
        return new OVScalingMenuCommand(
            text, static_cast<const void*>(static_cast<OVDisplayPane*>(display)),
            PercentToScale(StringToInt(value)));
    case kFontCommand:
        return new OVFontMenuCommand(text, value);
    case kSizeCommand:
        return new OVFontSizeMenuCommand(text, value);
    case kSpaceBeforeCommand:
        return new OVSpaceBeforeMenuCommand(text, StringToInt(value));
    default:
        return new OVNotHandledCommand;
    }
}

void OMQuireCommandFactory::Install()
{
    if (!OVQuireCommandFactory::Instance())
        OVQuireCommandFactory::SetInstance(new OMQuireCommandFactory);
}

void OMQuireCommandFactory::Remove()
{
    // Deletes whichever factory is installed, even one that Install found already in place.
    OVQuireCommandFactory::DeleteInstance();
}
