/*
 * Holds the platform-independent part of a report dialog: filling the font list and the way from
 * OK to the report. Run first has the derived class store its controls in the preferences, then
 * gives those to the installed factory.
 */
#include "OVReportDialog.h"

#include "OVFontFamilyRecord.h"
#include "OVFontTable.h"
#include "OVReportFactory.h"
#include "OVReportPrefs.h"

OVReportDialog::OVReportDialog(int commandID, OVSPDocument* document)
    : mCommandID(commandID), mDocument(document)
{}

OVReportDialog::~OVReportDialog() = default;

void OVReportDialog::Run()
{
    ApplyToPrefs();
    // This shared pointer keeps the preferences alive while the factory works with the bare
    // pointer.
    const std::shared_ptr<OVReportPrefs> prefs = GetPrefs();
    if (OVReportFactory* factory = OVReportFactory::Instance())
        factory->RunReport(mDocument, mCommandID, prefs.get());
}

void OVReportDialog::FillFontCombo(const std::string& selected)
{
    if (const OVFontTable* table = OVFontTable::Instance())
        for (int i = 0; i < table->GetCount(); ++i)
            if (const OVFontFamilyRecord* font = table->GetAt(i))
                AddFontName(font->mName);
    SelectFont(selected);
}

void OVReportDialog::ApplySelectedFont(OVReportPrefs& prefs)
{
    const std::string font = GetSelectedFont();
    if (!font.empty())
        prefs.SetFontName(font);
}
