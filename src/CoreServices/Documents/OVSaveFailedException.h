#pragma once

#include "OVException.h"

#include <string>

// A save that wrote nothing. Reported: the user has already been told, so
// whoever catches it must not tell again.
class OVSaveFailedException : public OVException
{
public:
    OVSaveFailedException(const std::string& message, bool reported);
    ~OVSaveFailedException() override;

    bool IsReported() const { return mReported; }

private:
    bool mReported;
};
