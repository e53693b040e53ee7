#pragma once

#include "OMReportDialogController.h"

#include <memory>
#include <string>
#include <vector>

class OMStringVectorTableViewController;
class OVSPDocument;
class QCheckBox;
class QTableView;

// The character report's sheet: the script's characters in a table, the
// three include boxes, then the font pop-up. OK waits for a character.
class OMCharacterReportDialogController : public OMReportDialogController
{
public:
    OMCharacterReportDialogController(int commandID, OVSPDocument* document, QWidget* parent);
    ~OMCharacterReportDialogController() override;

    void SetCharacterList(const std::vector<std::string>& names);
    // A name the table does not hold leaves the selection as it is.
    void SelectCharacter(const std::string& name);
    // "" without a selected row.
    std::string GetSelectedCharacter() const;

    QTableView* GetCharacterListTableView() const { return mCharacterListTableView; }
    OMStringVectorTableViewController* GetCharacterListController() const
    {
        return mCharacterListController.get();
    }
    QCheckBox* GetIncludeHeadings() const { return mIncludeHeadings; }
    QCheckBox* GetIncludeDialogue() const { return mIncludeDialogue; }
    QCheckBox* GetIncludeArcBeats() const { return mIncludeArcBeats; }

private:
    // OK is offered only while a character is selected.
    void UpdateOkButton();

    QTableView* mCharacterListTableView;
    std::unique_ptr<OMStringVectorTableViewController> mCharacterListController;
    QCheckBox* mIncludeHeadings;
    QCheckBox* mIncludeDialogue;
    QCheckBox* mIncludeArcBeats;
};
