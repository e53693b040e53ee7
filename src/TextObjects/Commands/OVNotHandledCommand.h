#pragma once

#include "OVCommandImp.h"

#include <string>

// What a command factory answers for an id it does not know: a command
// that handles nothing, so the request goes on to the next responder.
class OVNotHandledCommand : public OVCommandImp
{
public:
    static constexpr int kNotHandledId = -99;

    OVNotHandledCommand();
    ~OVNotHandledCommand() override;

    // False: not handled.
    bool Execute() override;
    virtual std::string GetName() const;
    virtual int GetId() const;
};
