#pragma once

#include "OVMessage.h"

#include <string>

// "Select Character Arc": the cast-list controller shows the arc of the
// character of the name.
class OVSelectCharacterArcMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Select Character Arc";

    explicit OVSelectCharacterArcMessage(const std::string& characterName);
    ~OVSelectCharacterArcMessage() override;

    std::string GetName() const override;

    std::string GetCharacterName() const { return mCharacterName; }

private:
    std::string mCharacterName;
};
