/*
 * Saves a script as PDF with or without its title page. SetUpPanel starts the check box from the
 * stored preference and from whether the title page is filled; Save then reads the box, updates
 * the preference and has the maker build a format for that choice. If there is no accessory when
 * Save runs, the preference and the title page decide by the same rule and nothing is stored.
 */
#include "OMSaveScriptAsPDFDialog.h"

#include "OMIncludeTitlePageViewController.h"
#include "OMSavePanel.h"
#include "OVException.h"
#include "OVPreference.h"
#include "OVSPDocument.h"
#include "OVSaveAsFormat.h"

#include <utility>

namespace {

const char* const kIncludeTitlePageInPDFKey = "Include title page in PDF";

bool StoredIncludeTitlePage()
{
    bool include = true;
    OVPreference().GetBool(kIncludeTitlePageInPDFKey, include);
    return include;
}

} // namespace

OMSaveScriptAsPDFDialog::OMSaveScriptAsPDFDialog(
    OVDocument* document, std::vector<std::string> descriptions,
    std::vector<std::string> extensions, std::string title, std::string name,
    OVSaveAsPDFDialogImpFactory::ScriptFormatMaker pdfFormat)
    : OMSaveAsDialogBase(document, std::move(descriptions), std::move(extensions), std::move(title),
                         std::move(name)),
      mPDFFormat(std::move(pdfFormat))
{}

OMSaveScriptAsPDFDialog::~OMSaveScriptAsPDFDialog() = default;

std::string OMSaveScriptAsPDFDialog::GetFileFormat() const
{
    // Calling front() on an empty vector is undefined, and the list is empty when the factory had
    // no maker.
    return GetDescriptions().empty() ? std::string() : GetDescriptions().front();
}

void OMSaveScriptAsPDFDialog::SetUpPanel(OMSavePanel& panel)
{
    auto* accessory = new OMIncludeTitlePageViewController;
    // A title page the writer never filled prints its placeholders: it is
    // left out unless the writer ticks the box.
    const auto* script = dynamic_cast<const OVSPDocument*>(GetDocument());
    const bool unfilled = script && script->HasUnfilledTitlePage();
    // With true stored, an unfilled title page starts unticked and a filled one ticked; with false
    // stored, both start unticked.
    accessory->SetIncludeTitlePage(!unfilled && StoredIncludeTitlePage());
    panel.SetAccessoryView(accessory);
    // A QPointer becomes null when its widget is deleted, so Save can test it instead of reading a
    // dead check box.
    mAccessory = accessory;
}

void OMSaveScriptAsPDFDialog::Save(const OVFileSpec& file, const std::string& /*description*/,
                                   bool /*copyOnly*/)
{
    const auto* script = dynamic_cast<const OVSPDocument*>(GetDocument());
    // Worked out as in SetUpPanel, so an untouched box on an unfilled title page is not taken for
    // the writer's own choice.
    const bool unfilled = script && script->HasUnfilledTitlePage();
    const bool include =
        mAccessory ? mAccessory->IncludeTitlePage() : !unfilled && StoredIncludeTitlePage();
    // Unticked only because the title page is unfilled: the writer's own
    // choice for filled ones stays.
    if (mAccessory && !unfilled)
        OVPreference().SetBool(kIncludeTitlePageInPDFKey, include);
    else if (mAccessory && include)
        OVPreference().SetBool(kIncludeTitlePageInPDFKey, true);
    // Tested after the preference is stored, so the choice is kept even when this throws.
    if (!mPDFFormat)
        throw OVException("There is no PDF format for scripts.", 0);
    mPDFFormat(include).Save(GetDocument(), file, false);
}
