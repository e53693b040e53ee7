#pragma once

#include <exception>
#include <string>

// Root of every error the framework reports: a message and an integer code.
// The message is read through GetMessage; what() keeps the library's text.
class OVException : public std::exception
{
public:
    OVException(const std::string& message, int code);
    ~OVException() override;

    std::string GetMessage() const;
    int GetCode() const;

private:
    std::string mMessage;
    int mCode;
};
