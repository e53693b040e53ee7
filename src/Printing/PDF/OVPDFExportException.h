#pragma once

#include "OVSaveFailedException.h"

// A PDF export that wrote no file. Reported: the user has been told.
class OVPDFExportException : public OVSaveFailedException
{
public:
    explicit OVPDFExportException(bool reported);
};
