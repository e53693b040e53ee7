/*
 * Saves a text document as PDF without options: the maker handed in at construction builds a
 * format when Save is called, and that format writes the file.
 */
#include "OMSaveTextAsPDFDialog.h"

#include "OVException.h"
#include "OVSaveAsFormat.h"

#include <utility>

OMSaveTextAsPDFDialog::OMSaveTextAsPDFDialog(OVDocument* document,
                                             std::vector<std::string> descriptions,
                                             std::vector<std::string> extensions, std::string title,
                                             std::string name,
                                             OVSaveAsPDFDialogImpFactory::TextFormatMaker pdfFormat)
    : OMSaveAsDialogBase(document, std::move(descriptions), std::move(extensions), std::move(title),
                         std::move(name)),
      mPDFFormat(std::move(pdfFormat))
{}

OMSaveTextAsPDFDialog::~OMSaveTextAsPDFDialog() = default;

std::string OMSaveTextAsPDFDialog::GetFileFormat() const
{
    return GetDescriptions().empty() ? std::string() : GetDescriptions().front();
}

// No accessory is added, as the text maker takes no argument that a control could set.
void OMSaveTextAsPDFDialog::SetUpPanel(OMSavePanel& /*panel*/) {}

void OMSaveTextAsPDFDialog::Save(const OVFileSpec& file, const std::string& /*description*/,
                                 bool /*copyOnly*/)
{
    // Calling an empty std::function would throw std::bad_function_call; this test gives an
    // exception with a readable message instead.
    if (!mPDFFormat)
        throw OVException("There is no PDF format for text documents.", 0);
    // The format gets false for its copy flag whatever the caller passed.
    mPDFFormat().Save(GetDocument(), file, false);
}
