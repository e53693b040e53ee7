/*
 * Passes the stored event to the pane's text and reports whether it was handled.
 */
#include "OVTextCharacterKeyHandler.h"

#include "OVKeyListener.h"
#include "OVTextInterface.h"
#include "OVTextPane.h"

OVTextCharacterKeyHandler::OVTextCharacterKeyHandler(const OVKeyEvent& event, OVTextPane* pane)
    : mEvent(event), mPane(pane)
{}

OVTextCharacterKeyHandler::~OVTextCharacterKeyHandler() = default;

bool OVTextCharacterKeyHandler::HandleKey()
{
    OVTextInterface* text = mPane ? mPane->GetTextInterface() : nullptr;
    // Casting a null text gives null, so one test covers a missing pane, text or listener.
    auto* listener = dynamic_cast<OVKeyListener*>(text);
    if (!listener)
        return false;
    listener->KeyDown(mEvent);
    return mEvent.IsHandled();
}
