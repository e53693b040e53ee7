/*
 * Joins the find window to the shell, the views and the paragraph finder through callbacks, so
 * that none of them has to name its class. Callbacks that act on the window take the base dialog
 * or look it up when called, and do nothing if it is missing or of another class.
 * RemoveFindReplaceParts clears every slot filled here.
 */
#include "FindReplaceParts.h"

#include "OMFindDialog.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScriptViewController.h"
#include "OVAppToolHandoffs.h"
#include "OVParagraphFinder.h"
#include "OVQuireFindReplace.h"

#include <memory>

namespace {

// Serves both view controllers below and passes their request number on unchanged.
void ShowApplicationFindDialog(int request)
{
    if (OVFindDialog* dialog = OVFindDialog::GetApplicationDialog())
        dialog->Show(request);
}

} // namespace

void InstallFindReplaceParts()
{
    OVAppToolHandoffs& tools = OVAppToolHandoffs::Get();
    tools.mMakeFindDialog = [] { return std::make_unique<OMFindDialog>(); };
    tools.mFindNext = [](OVFindDialog& dialog) {
        if (auto* window = dynamic_cast<OMFindDialog*>(&dialog))
            window->Find();
    };
    tools.mGetFindText = [](OVFindDialog& dialog) {
        // A dialog of another class gives an empty string, not an error.
        auto* window = dynamic_cast<OMFindDialog*>(&dialog);
        return window ? window->GetFindText() : std::string();
    };
    tools.mFindSelection = [](OVFindDialog& dialog) {
        if (auto* window = dynamic_cast<OMFindDialog*>(&dialog))
            window->FindSelection();
    };
    // A text view takes Use Selection for Find before the application does:
    // it hands it on to the same window.
    OMQuireTextView::SetFindSelectionHandler([](OMQuireTextView&) {
        // mFindSelection is tested because RemoveFindReplaceParts clears it one step before it
        // takes this handler away.
        const OVAppToolHandoffs& handoffs = OVAppToolHandoffs::Get();
        if (OVFindDialog* dialog = OVFindDialog::GetApplicationDialog())
            if (handoffs.mFindSelection)
                handoffs.mFindSelection(*dialog);
    });
    OVParagraphFinder::SetSearcherMaker([] { return std::make_unique<OVQuireFindReplace>(); });
    OMQuireTextViewController::SetFindDialogShower(ShowApplicationFindDialog);
    OMScriptViewController::SetFindPageShower(ShowApplicationFindDialog);
}

void RemoveFindReplaceParts()
{
    OVAppToolHandoffs& tools = OVAppToolHandoffs::Get();
    tools.mMakeFindDialog = nullptr;
    tools.mFindNext = nullptr;
    tools.mGetFindText = nullptr;
    tools.mFindSelection = nullptr;
    OMQuireTextView::SetFindSelectionHandler(nullptr);
    OVParagraphFinder::SetSearcherMaker(nullptr);
    OMQuireTextViewController::SetFindDialogShower(nullptr);
    OMScriptViewController::SetFindPageShower(nullptr);
}
