#pragma once

#include "OVException.h"

// A PDF export that wrote no file. Reported: the user has been told.
class OVPDFExportException : public OVException
{
public:
    explicit OVPDFExportException(bool reported);
    bool IsReported() const { return mReported; }

private:
    bool mReported;
};
