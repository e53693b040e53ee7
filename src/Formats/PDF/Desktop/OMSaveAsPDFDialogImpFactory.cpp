/*
 * Builds the Save as PDF dialogs from the format makers held by the base factory. For each
 * document kind it asks the maker for a format, takes one description and one extension from it,
 * and passes these on together with the maker, which the dialog calls again when it saves. Without
 * a maker the dialog is still created, with empty lists.
 */
#include "OMSaveAsPDFDialogImpFactory.h"

#include "OMSaveScriptAsPDFDialog.h"
#include "OMSaveTextAsPDFDialog.h"
#include "OVQuireDocument.h"

#include <vector>

namespace {

// The one-entry lists of the format; empty without one.
void AddPDFFormatEntry(const OVSaveAsFormat& format, std::vector<std::string>& descriptions,
                       std::vector<std::string>& extensions)
{
    // Both are tested before either is added, so the two lists keep the same length and an index
    // means the same format in each.
    if (format.GetDescription().empty() || format.GetExtension().empty())
        return;
    descriptions.push_back(format.GetDescription());
    extensions.push_back(format.GetExtension());
}

} // namespace

OMSaveAsPDFDialogImpFactory::~OMSaveAsPDFDialogImpFactory() = default;

std::unique_ptr<OVSaveAsDialog>
OMSaveAsPDFDialogImpFactory::CreateScriptDialog(OVQuireDocument* document, const std::string& title,
                                                const std::string& name)
{
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    // The true only serves to obtain a format whose description and extension can be read; the
    // real title page choice is made when the dialog saves.
    if (GetScriptFormatMaker())
        AddPDFFormatEntry(GetScriptFormatMaker()(true), descriptions, extensions);
    return std::make_unique<OMSaveScriptAsPDFDialog>(document, descriptions, extensions, title,
                                                     name, GetScriptFormatMaker());
}

std::unique_ptr<OVSaveAsDialog>
OMSaveAsPDFDialogImpFactory::CreateTextDialog(OVQuireDocument* document, const std::string& title,
                                              const std::string& name)
{
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (GetTextFormatMaker())
        AddPDFFormatEntry(GetTextFormatMaker()(), descriptions, extensions);
    return std::make_unique<OMSaveTextAsPDFDialog>(document, descriptions, extensions, title, name,
                                                   GetTextFormatMaker());
}
