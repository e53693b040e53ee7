/*
 * Runs one step of the finder it owns. A pane that is no text display casts to null, and Execute
 * passes that null on, leaving the finder to cope.
 */
#include "OVFindCommand.h"

#include "OVCommandUIObject.h"
#include "OVFinder.h"
#include "OVTextDisplay.h"
#include "OVTextPane.h"

#include <utility>

OVFindCommand::OVFindCommand(OVTextPane* pane, int direction, std::unique_ptr<OVFinder> finder)
    : mDisplay(dynamic_cast<OVTextDisplay*>(pane)), mDirection(direction),
      mFinder(std::move(finder))
{}

OVFindCommand::~OVFindCommand() = default;

bool OVFindCommand::Execute()
{
    if (mFinder)
        mFinder->FindNext(mDirection, mDisplay, "");
    return true;
}

bool OVFindCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
