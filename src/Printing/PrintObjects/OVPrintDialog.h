#pragma once

#include <cstdint>

class OVPrintSpec;

// The print panel as the print managers see it: run on a document's print
// record; true when the user confirmed, with the record holding the choices.
class OVPrintDialog
{
public:
    OVPrintDialog() = default;
    OVPrintDialog(const OVPrintDialog&) = delete;
    OVPrintDialog& operator=(const OVPrintDialog&) = delete;
    virtual ~OVPrintDialog();

    virtual bool DoModal(OVPrintSpec& spec) = 0;
    // The page count is the document's, for panels that show it.
    virtual bool DoModal(OVPrintSpec& spec, std::int32_t pageCount) = 0;
    // Runs before the panel is made.
    virtual void Prepare() = 0;
    virtual std::int32_t GetSelectionOnly() = 0;
    virtual void SetSelectionOnly(std::int32_t selectionOnly) = 0;
};
