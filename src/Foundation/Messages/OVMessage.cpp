/*
 * Supplies the empty argument that subclasses with a text of their own override.
 */
#include "OVMessage.h"

OVMessage::~OVMessage() = default;

std::string OVMessage::GetArgument() const
{
    return {};
}
