#pragma once

#include "OMReportDialogController.h"

#include <string>
#include <utility>
#include <vector>

class OVSPDocument;
class QRadioButton;
class QTableWidget;

// The script report's sheet: the element list with its "Include" boxes,
// "Include All" and "Exclude All", script or text format, and the font.
class OMScriptReportDialogController : public OMReportDialogController
{
public:
    OMScriptReportDialogController(int commandID, OVSPDocument* document, QWidget* parent);
    ~OMScriptReportDialogController() override;

    // One row per pair {element name, included}, in order.
    void SetElementList(const std::vector<std::pair<std::string, bool>>& rows);
    // 0 selects script format, anything else text format.
    void SetReportFormat(int format);
    bool IsReportFormatScript() const;
    // The names of the ticked rows, in row order.
    std::vector<std::string> GetSelectedElements() const;
    void CheckAll(bool included);

    QTableWidget* GetElementTable() const { return mElementTable; }
    QRadioButton* GetScriptRadio() const { return mScriptRadio; }
    QRadioButton* GetTextRadio() const { return mTextRadio; }
    QPushButton* GetIncludeAll() const { return mIncludeAll; }
    QPushButton* GetExcludeAll() const { return mExcludeAll; }

private:
    QTableWidget* mElementTable;
    QPushButton* mIncludeAll;
    QPushButton* mExcludeAll;
    QRadioButton* mScriptRadio;
    QRadioButton* mTextRadio;
};
