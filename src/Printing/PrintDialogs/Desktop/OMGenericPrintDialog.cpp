/*
 * Runs the print panel on the platform record inside a print spec and reports whether the user
 * confirmed. DoModal calls WillRun before the panel, AddAccessories while it is being set up and
 * DidRun with the answer; here these hooks do nothing, and subclasses fill them in.
 */
#include "OMGenericPrintDialog.h"

#include "LPrintSpec.h"
#include "OMPrintSession.h"
#include "OMPrintSpec.h"
#include "OVPrintSpec.h"

#include <memory>

OMGenericPrintDialog::OMGenericPrintDialog(std::int32_t selectionOnly)
    : mSelectionOnly(selectionOnly)
{}

OMGenericPrintDialog::~OMGenericPrintDialog() = default;

// The page count of 1 is a filler: the overload ignores it.
bool OMGenericPrintDialog::DoModal(OVPrintSpec& spec)
{
    return DoModal(spec, 1);
}

bool OMGenericPrintDialog::DoModal(OVPrintSpec& spec, std::int32_t)
{
    auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    LPrintSpec* printInfo = platform ? platform->GetPrintInfo() : nullptr;
    // Returns before WillRun, so a refused record triggers no hook at all.
    if (!printInfo)
        return false;
    WillRun(spec);
    // The record keeps the session the panel ran on, with the printer the
    // user chose, for the job that follows.
    std::unique_ptr<StPrintSession> session;
    // A session already on the record is reused; one opened here is held until DoModal returns.
    if (!printInfo->HasSession())
        session = std::make_unique<StPrintSession>(printInfo);
    bool finished = false;
    const bool confirmed = OMPrintSession::RunPrintDialogOn(
        printInfo, [this](QPrintDialog& dialog) { AddAccessories(dialog); },
        [this, &spec, &finished](bool answer) {
            finished = true;
            DidRun(spec, answer);
        });
    // If the panel never gave an answer, DidRun still follows WillRun, as for a cancel.
    if (!finished)
        DidRun(spec, false);
    return confirmed;
}

void OMGenericPrintDialog::Prepare() {}

std::int32_t OMGenericPrintDialog::GetSelectionOnly()
{
    return mSelectionOnly;
}

void OMGenericPrintDialog::SetSelectionOnly(std::int32_t selectionOnly)
{
    mSelectionOnly = selectionOnly;
}

void OMGenericPrintDialog::WillRun(OVPrintSpec&) {}

void OMGenericPrintDialog::DidRun(OVPrintSpec&, bool) {}

std::string OMGenericPrintDialog::GetDocumentType()
{
    return "org.orvane.print.documenttype.text";
}

void OMGenericPrintDialog::AddAccessories(QPrintDialog&) {}
