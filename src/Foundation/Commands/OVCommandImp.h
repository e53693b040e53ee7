#pragma once

class OVCommandUIObject;

// A command the user can choose from a menu or a toolbar. A false answer
// means the command does not take the request, so the caller passes it on
// to the next responder or to a more general factory.
class OVCommandImp
{
public:
    OVCommandImp() = default;
    virtual ~OVCommandImp() = default;

    OVCommandImp(const OVCommandImp&) = delete;
    OVCommandImp& operator=(const OVCommandImp&) = delete;

    virtual bool IsValid();
    // True when the command handled the request.
    virtual bool Execute();
    // True when the command set the item's state.
    virtual bool UpdateUI(OVCommandUIObject& item);
};
