/*
 * Runs the print panel and the print job for a text document. DoPrintDialog gives the panel the
 * print spec and the document's page count; DoPrint turns the spec into a context and prints the
 * pages of its range under the document's title. Without a document, both answer false.
 */
#include "OVTextDocumentPrinter.h"

#include "OVMultiPageText.h"
#include "OVPrintContext.h"
#include "OVPrintDialog.h"
#include "OVPrintDialogFactory.h"
#include "OVPrintQuireObject.h"
#include "OVRTDocument.h"

#include <memory>

OVTextDocumentPrinter::OVTextDocumentPrinter(const OVPrintSpec& spec, OVRTDocument* document)
    : OVPrintMgr(spec, document), mTextDocument(document)
{}

OVTextDocumentPrinter::~OVTextDocumentPrinter() = default;

bool OVTextDocumentPrinter::DoPrintDialog()
{
    OVPrintDialogFactory* factory = OVPrintDialogFactory::Instance();
    if (!factory || !mTextDocument)
        return false;
    const std::unique_ptr<OVPrintDialog> dialog = factory->CreatePrintDialog(mTextDocument);
    if (!dialog)
        return false;
    OVPrintSpec spec = GetPrintSpec();
    return dialog->DoModal(spec, mTextDocument->GetPageCount());
}

bool OVTextDocumentPrinter::DoPrint()
{
    OVMultiPageText* text = mTextDocument ? mTextDocument->GetMultiPageText() : nullptr;
    if (!text)
        return false;
    OVPrintSpec spec = GetPrintSpec();
    // Set before the context is created, so that the job is made from a spec that already has the
    // document's paper size.
    spec.SetPaperSize(text->GetPaperWidth(), text->GetPaperHeight());
    OVPrintContext job = spec.CreatePrintContext();
    if (!job.GetImp())
        return false;
    OVPrintQuireObject printer(job, mTextDocument->GetTitle(), text, spec.GetPageRange());
    return printer.Run();
}
