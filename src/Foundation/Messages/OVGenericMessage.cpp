/*
 * Keeps the name and argument as its own strings and answers copies of them; the constructor
 * without an argument leaves that text empty.
 */
#include "OVGenericMessage.h"

#include <utility>

OVGenericMessage::OVGenericMessage(std::string name) : mName(std::move(name)) {}

OVGenericMessage::OVGenericMessage(std::string name, std::string argument)
    : mName(std::move(name)), mArgument(std::move(argument))
{}

OVGenericMessage::~OVGenericMessage() = default;

std::string OVGenericMessage::GetName() const
{
    return mName;
}

std::string OVGenericMessage::GetArgument() const
{
    return mArgument;
}
