#pragma once

#include <memory>
#include <string>

class OVReportPrefs;
class OVSPDocument;

// The logic every report dialog shares: a font pop-up filled from the font
// table, the report's preferences (loaded when the dialog is made, saved
// when it goes), and OK running the report. The platform half supplies
// the controls.
class OVReportDialog
{
public:
    OVReportDialog(int commandID, OVSPDocument* document);
    virtual ~OVReportDialog();

    OVReportDialog(const OVReportDialog&) = delete;
    OVReportDialog& operator=(const OVReportDialog&) = delete;

    // The controls into the preferences, then the report into a new
    // document through the installed report factory.
    virtual void Run();
    // The controls from the preferences.
    virtual void SetUp() = 0;
    virtual void AddFontName(const std::string& name) = 0;
    virtual void SelectFont(const std::string& name) = 0;
    // "" when no font is selected.
    virtual std::string GetSelectedFont() = 0;
    virtual void ApplyToPrefs() = 0;
    virtual std::shared_ptr<OVReportPrefs> GetPrefs() = 0;

    int GetCommandID() const { return mCommandID; }
    OVSPDocument* GetDocument() const { return mDocument; }

    // Every font of the font table in its order, then the named one
    // selected (none when the table lacks it).
    void FillFontCombo(const std::string& selected);

protected:
    // The selected font becomes the report's; with none selected (a stored
    // font no longer installed) the preferences keep theirs rather than
    // give every paragraph an empty font name.
    void ApplySelectedFont(OVReportPrefs& prefs);

    int mCommandID;
    OVSPDocument* mDocument;
};
