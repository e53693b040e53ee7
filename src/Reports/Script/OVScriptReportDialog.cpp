/*
 * Translates between the preferences, which store the excluded elements, and the sheet, which
 * shows the included ones. SetUp turns the list round one way and ApplyToPrefs the other, both by
 * walking the document's own elements. A derived class supplies the controls through the virtual
 * methods.
 */
#include "OVScriptReportDialog.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptReportPrefs.h"

namespace {

// Null without a document or its text; SetUp then shows no rows.
OVElementList* ElementsOf(OVSPDocument* document)
{
    OVSPText* text = document ? document->GetSPText() : nullptr;
    return text ? text->GetElementList() : nullptr;
}

} // namespace

OVScriptReportDialog::OVScriptReportDialog(int commandID, OVSPDocument* document)
    : OVReportDialog(commandID, document), mPrefs(std::make_shared<OVScriptReportPrefs>())
{}

OVScriptReportDialog::~OVScriptReportDialog() = default;

void OVScriptReportDialog::SetUp()
{
    FillFontCombo(mPrefs->GetFontInUse());
    std::vector<ElementRow> rows;
    OVElementList excluded = mPrefs->GetElements();
    if (const OVElementList* elements = ElementsOf(mDocument))
        for (const OVElement& element : elements->GetElements())
            rows.emplace_back(element.GetName(), excluded.FindByName(element.GetName()) == nullptr);
    SetElementList(rows);
    // Any stored value other than text format is shown as script format.
    SetReportFormat(mPrefs->GetFormat() == OVScriptReportPrefs::kTextFormat
                        ? OVScriptReportPrefs::kTextFormat
                        : OVScriptReportPrefs::kScriptFormat);
}

void OVScriptReportDialog::ApplyToPrefs()
{
    ApplySelectedFont(*mPrefs);
    OVElementList* elements = ElementsOf(mDocument);
    if (elements) {
        // Ticked names are turned into display names before comparing, so elements that share a
        // display name stand together: ticking one keeps them all out of the excluded list.
        std::vector<std::string> tickedNames;
        for (const std::string& name : GetSelectedElements())
            if (const OVElement* ticked = elements->FindByName(name))
                tickedNames.push_back(ticked->GetDisplayName());
        OVElementList excluded;
        for (const OVElement& element : elements->GetElements()) {
            bool included = false;
            for (const std::string& name : tickedNames)
                included = included || element.GetDisplayName() == name;
            if (!included)
                excluded.GetElements().push_back(element);
        }
        // Reached only with an element list at hand, so otherwise the stored exclusions survive.
        mPrefs->SetElements(excluded);
    }
    mPrefs->SetFormat(IsReportFormatScript() ? OVScriptReportPrefs::kScriptFormat
                                             : OVScriptReportPrefs::kTextFormat);
}

std::shared_ptr<OVReportPrefs> OVScriptReportDialog::GetPrefs()
{
    return mPrefs;
}
