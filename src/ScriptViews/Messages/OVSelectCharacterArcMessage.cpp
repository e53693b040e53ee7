/*
 * Copies the character name at construction, so the message does not depend on the caller's
 * string.
 */
#include "OVSelectCharacterArcMessage.h"

OVSelectCharacterArcMessage::OVSelectCharacterArcMessage(const std::string& characterName)
    : mCharacterName(characterName)
{}

OVSelectCharacterArcMessage::~OVSelectCharacterArcMessage() = default;

std::string OVSelectCharacterArcMessage::GetName() const
{
    return kName;
}
