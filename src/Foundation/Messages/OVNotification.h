#pragma once

#include <string>

class OVMessage;

// What the notification centre delivers: a message and the object that sent
// it. Neither is owned; both must outlive the delivery.
struct OVNotification
{
    const OVMessage* mMessage = nullptr;
    // Null when the poster names no sender.
    const void* mSender = nullptr;

    OVNotification() = default;
    OVNotification(const OVMessage* message, const void* sender)
        : mMessage(message), mSender(sender)
    {}

    // The message's name and argument; empty without a message.
    std::string GetName() const;
    std::string GetArgument() const;
};
