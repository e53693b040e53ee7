/*
 * Forwards both questions to the message, with empty text standing in for a null one.
 */
#include "OVNotification.h"

#include "OVMessage.h"

std::string OVNotification::GetName() const
{
    return mMessage ? mMessage->GetName() : std::string();
}

std::string OVNotification::GetArgument() const
{
    return mMessage ? mMessage->GetArgument() : std::string();
}
