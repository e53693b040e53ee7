#pragma once

#include <string>

class OVSPDocument;

// A report dialog D whose font operations work on the font pop-up of its
// sheet C (an OMReportDialogController).
template <class D, class C> class OMReportDialogWithFontCombo : public D
{
public:
    // The sheet is not owned: it owns this dialog.
    OMReportDialogWithFontCombo(C* controller, int commandID, OVSPDocument* document)
        : D(commandID, document), mController(controller)
    {}

    void AddFontName(const std::string& name) override { mController->AddFontItem(name); }
    void SelectFont(const std::string& name) override { mController->SelectFontItem(name); }
    std::string GetSelectedFont() override { return mController->GetSelectedFontItem(); }

protected:
    C* mController;
};
