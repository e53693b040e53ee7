#pragma once

#include "OVPrintDialog.h"

#include <string>

class QPrintDialog;

// The Qt print panel on a print record of this platform, run on the
// record's session; subclasses add option tabs and act before and after.
class OMGenericPrintDialog : public OVPrintDialog
{
public:
    explicit OMGenericPrintDialog(std::int32_t selectionOnly = 0);
    ~OMGenericPrintDialog() override;

    bool DoModal(OVPrintSpec& spec) override;
    // False without showing anything when the record is not this
    // platform's.
    bool DoModal(OVPrintSpec& spec, std::int32_t pageCount) override;
    void Prepare() override;
    std::int32_t GetSelectionOnly() override;
    void SetSelectionOnly(std::int32_t selectionOnly) override;

    virtual void WillRun(OVPrintSpec& spec);
    virtual void DidRun(OVPrintSpec& spec, bool confirmed);
    virtual std::string GetDocumentType();
    // The panel is made; its option tabs go in here.
    virtual void AddAccessories(QPrintDialog& dialog);

private:
    std::int32_t mSelectionOnly;
};
