#pragma once

#include <QString>

#include <string>

// Root of the platform wrappers that can describe themselves.
class OMCObject
{
public:
    virtual ~OMCObject();

    virtual std::string GetDescription() const;
    // A new string for each call.
    virtual QString CopyDescription() const;
};
