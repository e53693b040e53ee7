#pragma once

#include "OVReportDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OVScriptNoteReportPrefs;

// The script-note report's choices: which note types and which fields are
// shown, the sort order and the font. The platform half supplies the table
// of types, the field boxes and the sort pop-up.
class OVScriptNoteReportDialog : public OVReportDialog
{
public:
    // A name with its box ticked or not.
    using Items = std::vector<std::pair<std::string, bool>>;

    OVScriptNoteReportDialog(int commandID, OVSPDocument* document);
    ~OVScriptNoteReportDialog() override;

    void SetUp() override;
    void ApplyToPrefs() override;
    std::shared_ptr<OVReportPrefs> GetPrefs() override;

    virtual void SetItemList(const Items& items) = 0;
    virtual Items GetItemList() = 0;
    virtual void SetFieldList(const Items& fields) = 0;
    virtual Items GetFieldList() = 0;
    virtual void SelectSort(const std::string& sort) = 0;
    virtual std::string GetSelectedSort() = 0;

    OVScriptNoteReportPrefs& GetScriptNoteReportPrefs() { return *mPrefs; }

private:
    // The note types of the document's script, in their order.
    std::vector<std::string> GetNoteTypes() const;

    std::vector<std::string> mFieldNames;
    std::shared_ptr<OVScriptNoteReportPrefs> mPrefs;
    bool mFontFilled = false;
};
