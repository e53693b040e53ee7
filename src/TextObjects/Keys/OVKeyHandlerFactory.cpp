#include "OVKeyHandlerFactory.h"

#include "OVKeyEvent.h"
#include "OVNavigationKeyHandlerFactory.h"
#include "OVQuireKeyHandler.h"
#include "OVQuireText.h"
#include "OVTextCharacterKeyHandler.h"
#include "OVTextPane.h"

OVKeyHandlerFactory::OVKeyHandlerFactory(OVNavigationKeyHandlerFactory* navigation)
    : mNavigation(navigation)
{}

OVKeyHandlerFactory::~OVKeyHandlerFactory() = default;

OVKeyHandler* OVKeyHandlerFactory::CreateKeyHandler(OVTextPane* pane, const OVKeyEvent& event)
{
    const OVKey key = event.GetKey();
    if (!key.IsArrowKey() && !key.IsPageKey())
        return new OVTextCharacterKeyHandler(event, pane);
    if (mNavigation)
        return mNavigation->CreateKeyHandler(pane, event);
    // The engine moves the caret for the arrows' bytes only; it would type
    // the bytes of Home, End, Page Up and Page Down into the text, so those
    // go to the text's own navigation.
    if (!key.IsArrowKey())
        return new OVTextCharacterKeyHandler(event, pane);
    OVTextInterface* text = pane ? pane->GetTextInterface() : nullptr;
    return new OVQuireKeyHandler(dynamic_cast<OVQuireText*>(text), event);
}
