#include "OMSaveScriptAsPDFDialog.h"

#include "OMIncludeTitlePageViewController.h"
#include "OMSavePanel.h"
#include "OVException.h"
#include "OVPreference.h"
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
    return GetDescriptions().empty() ? std::string() : GetDescriptions().front();
}

void OMSaveScriptAsPDFDialog::SetUpPanel(OMSavePanel& panel)
{
    auto* accessory = new OMIncludeTitlePageViewController;
    accessory->SetIncludeTitlePage(StoredIncludeTitlePage());
    panel.SetAccessoryView(accessory);
    mAccessory = accessory;
}

void OMSaveScriptAsPDFDialog::Save(const OVFileSpec& file, const std::string& /*description*/,
                                   bool /*copyOnly*/)
{
    const bool include = mAccessory ? mAccessory->IncludeTitlePage() : StoredIncludeTitlePage();
    OVPreference().SetBool(kIncludeTitlePageInPDFKey, include);
    if (!mPDFFormat)
        throw OVException("There is no PDF format for scripts.", 0);
    mPDFFormat(include).Save(GetDocument(), file, false);
}
