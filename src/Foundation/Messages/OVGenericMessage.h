#pragma once

#include "OVMessage.h"

#include <string>

// A message that is nothing but a name and an optional argument text.
class OVGenericMessage : public OVMessage
{
public:
    explicit OVGenericMessage(std::string name);
    OVGenericMessage(std::string name, std::string argument);
    ~OVGenericMessage() override;

    OVGenericMessage(const OVGenericMessage&) = default;
    OVGenericMessage& operator=(const OVGenericMessage&) = default;

    std::string GetName() const override;
    std::string GetArgument() const override;

private:
    std::string mName;
    std::string mArgument;
};
