/*
 * Turns a key's id into a call to the matching virtual creator, so the key mapping stays here
 * while a subclass decides which navigator each key gets.
 */
#include "OVNavigationKeyHandlerFactory.h"

#include "OVKeyEvent.h"
#include "OVNullNavigator.h"

namespace {

// These must match the ids that GetId() returns; a key whose id is not listed falls to the default
// case.
constexpr int kUpArrow = 0x20000;
constexpr int kDownArrow = 0x20001;
constexpr int kLeftArrow = 0x20002;
constexpr int kRightArrow = 0x20003;
constexpr int kHome = 0x20009;
constexpr int kEnd = 0x2000A;
constexpr int kPageUp = 0x2000B;
constexpr int kPageDown = 0x2000C;

} // namespace

OVNavigationKeyHandlerFactory::~OVNavigationKeyHandlerFactory() = default;

OVKeyHandler* OVNavigationKeyHandlerFactory::CreateKeyHandler(OVTextPane* pane,
                                                              const OVKeyEvent& event)
{
    switch (event.GetKey().GetId()) {
    case kRightArrow:
        return CreateRightArrowHandler(event, pane);
    case kLeftArrow:
        return CreateLeftArrowHandler(event, pane);
    case kUpArrow:
        return CreateUpArrowHandler(event, pane);
    case kDownArrow:
        return CreateDownArrowHandler(event, pane);
    case kPageUp:
        return CreatePageUpHandler(event, pane);
    case kPageDown:
        return CreatePageDownHandler(event, pane);
    case kHome:
        return CreateHomeHandler(event, pane);
    case kEnd:
        return CreateEndHandler(event, pane);
    default:
        // An unlisted key still yields a handler rather than null, and running it returns false.
        return new OVNullNavigator(pane);
    }
}
