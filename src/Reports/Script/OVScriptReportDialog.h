#pragma once

#include "OVReportDialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OVScriptReportPrefs;

// The script report's choices: the elements whose paragraphs it copies,
// script or text format, and its font.
class OVScriptReportDialog : public OVReportDialog
{
public:
    // One row of the element list: the element's name and whether it is
    // included.
    using ElementRow = std::pair<std::string, bool>;

    OVScriptReportDialog(int commandID, OVSPDocument* document);
    ~OVScriptReportDialog() override;

    void SetUp() override;
    void ApplyToPrefs() override;
    std::shared_ptr<OVReportPrefs> GetPrefs() override;

    virtual void SetElementList(const std::vector<ElementRow>& rows) = 0;
    // 0 script format, anything else text format.
    virtual void SetReportFormat(int format) = 0;
    // The names of the ticked rows, in row order.
    virtual std::vector<std::string> GetSelectedElements() = 0;
    virtual bool IsReportFormatScript() = 0;

    OVScriptReportPrefs& GetScriptReportPrefs() { return *mPrefs; }

private:
    std::shared_ptr<OVScriptReportPrefs> mPrefs;
};
