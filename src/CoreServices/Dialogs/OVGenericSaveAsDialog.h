#pragma once

#include "OVFileSpec.h"

// A plain Save As panel without formats: the caller proposes a name, the
// user picks the file.
class OVGenericSaveAsDialog
{
public:
    OVGenericSaveAsDialog() = default;
    virtual ~OVGenericSaveAsDialog();

    OVGenericSaveAsDialog(const OVGenericSaveAsDialog&) = delete;
    OVGenericSaveAsDialog& operator=(const OVGenericSaveAsDialog&) = delete;

    // Runs the panel modally; true when the user confirmed.
    virtual bool Run() = 0;
    // The chosen file; asked for only after Run answered true.
    virtual OVFileSpec GetFile() = 0;
};
