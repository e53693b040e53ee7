#pragma once

#include "OMReportDialogController.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class OMScriptNotesDialogTableViewController;
class OVSPDocument;
class QCheckBox;
class QLabel;
class QTableView;

// The script-note report's sheet: the table of note types with their
// boxes, a box per field, the sort pop-up and the font pop-up.
class OMScriptNotesDialogController : public OMReportDialogController
{
public:
    using Items = std::vector<std::pair<std::string, bool>>;

    OMScriptNotesDialogController(int commandID, OVSPDocument* document, QWidget* parent);
    ~OMScriptNotesDialogController() override;

    void SetElementList(const Items& items);
    Items GetSelected() const;
    // The boxes in field order take the first seven states; an empty list
    // changes nothing.
    void SetFieldList(const Items& fields);
    // Each box's title with its state, in field order.
    Items GetFieldList() const;
    // A title no item has leaves the selection as it is.
    void SelectSort(const std::string& sort);
    // "" when no item is selected.
    std::string GetSelectedSort() const;

    QTableView* GetElementListTableView() const { return mElementListTableView; }
    OMScriptNotesDialogTableViewController* GetElementListController() const
    {
        return mElementListController;
    }
    // In field order: name, type, scene, page, the two dates, the text.
    const std::array<QCheckBox*, 7>& GetFieldCheckBoxes() const { return mFieldCheckBoxes; }
    QComboBox* GetSortScriptNotes() const { return mSortScriptNotes; }

private:
    QLabel* mElementsLabel;
    QTableView* mElementListTableView;
    OMScriptNotesDialogTableViewController* mElementListController;
    std::array<QCheckBox*, 7> mFieldCheckBoxes{};
    QComboBox* mSortScriptNotes;
};
