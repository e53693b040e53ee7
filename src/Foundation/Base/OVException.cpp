/*
 * Stores the message and code at construction and hands the message out as a copy.
 */
#include "OVException.h"

OVException::OVException(const std::string& message, int code) : mMessage(message), mCode(code) {}

OVException::~OVException() = default;

std::string OVException::GetMessage() const
{
    return mMessage;
}

int OVException::GetCode() const
{
    return mCode;
}
