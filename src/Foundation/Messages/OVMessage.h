#pragma once

#include <string>

// A named event that a message dispatcher hands to its handlers, or that a
// notification carries through the notification centre. Features derive
// their own typed messages from it.
class OVMessage
{
public:
    OVMessage() = default;
    virtual ~OVMessage();

    virtual std::string GetName() const = 0;
    // The message's optional text; empty unless a subclass carries one.
    virtual std::string GetArgument() const;

protected:
    OVMessage(const OVMessage&) = default;
    OVMessage& operator=(const OVMessage&) = default;
};
