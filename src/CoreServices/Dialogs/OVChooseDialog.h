#pragma once

#include "OVFileSpec.h"

// A panel that chooses one existing script or template of the program's
// XML format.
class OVChooseDialog
{
public:
    OVChooseDialog() = default;
    virtual ~OVChooseDialog();

    OVChooseDialog(const OVChooseDialog&) = delete;
    OVChooseDialog& operator=(const OVChooseDialog&) = delete;

    // Runs the panel modally; true when the user chose a file.
    virtual bool Run() = 0;
    // The chosen file; asked for only after Run answered true.
    virtual OVFileSpec GetFile() = 0;
};
