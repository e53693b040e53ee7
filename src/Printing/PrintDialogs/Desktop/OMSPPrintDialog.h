#pragma once

#include "OMGenericPrintDialog.h"

#include <functional>

class OMScreenplayPrintAccessory;
class OVSPDocument;

// A script's print panel: the job named after the script's file, and the
// "Orvane" tab of screenplay options, whose choices are kept when the user
// confirms.
class OMSPPrintDialog : public OMGenericPrintDialog
{
public:
    explicit OMSPPrintDialog(OVSPDocument* document);
    ~OMSPPrintDialog() override;

    void Prepare() override;
    // Scripts never print a selection.
    std::int32_t GetSelectionOnly() override;
    void SetSelectionOnly(std::int32_t selectionOnly) override;
    // The file's name without its extension (the window title when
    // unsaved) becomes the job's name.
    void WillRun(OVPrintSpec& spec) override;
    void DidRun(OVPrintSpec& spec, bool confirmed) override;
    std::string GetDocumentType() override;
    // The characters (upper case), the revision sets from the one before
    // the first full revision on, starting on the later of that set and the
    // active one.
    void AddAccessories(QPrintDialog& dialog) override;

    // Called with the tab once it is in the panel, before the panel runs;
    // tests drive the tab from here.
    using AccessoryWatcher = std::function<void(OMScreenplayPrintAccessory& accessory)>;
    static void SetAccessoryWatcherForTests(AccessoryWatcher watcher);

private:
    OVSPDocument* mDocument;
    // The tab of the panel being run; it goes with the panel.
    OMScreenplayPrintAccessory* mAccessory = nullptr;
};
