#pragma once

#include <QDialog>

#include <memory>

class OMCastHighlightingTableViewController;
class OVHighlightCharactersDlg;
class QCheckBox;
class QPushButton;
class QTableView;

// The Highlight Characters sheet: window-modal on the script's window, a
// table of the speaking characters with check box, swatch and name, and a
// display-all check box. OK with changes hands the table's list to the
// script and redraws its window; Cancel changes nothing. It owns the dialog
// object and deletes itself once closed.
class OMHighlightCharactersDlgController : public QDialog
{
public:
    OMHighlightCharactersDlgController(std::unique_ptr<OVHighlightCharactersDlg> dialog,
                                       QWidget* parent);
    ~OMHighlightCharactersDlgController() override;

    bool IsDocumentDirty() const { return mDocumentIsDirty; }
    void SetDocumentDirty(bool dirty) { mDocumentIsDirty = dirty; }
    QCheckBox* GetDisplayAllCheckBox() const { return mDisplayAllCheckBox; }
    QTableView* GetTable() const { return mHighlightCharactersTable; }
    OMCastHighlightingTableViewController& GetTableController() const
    {
        return *mHighlightCharactersController;
    }

    void accept() override;

private:
    std::unique_ptr<OVHighlightCharactersDlg> mHighlightCharactersDlg;
    std::unique_ptr<OMCastHighlightingTableViewController> mHighlightCharactersController;
    QTableView* mHighlightCharactersTable = nullptr;
    QCheckBox* mDisplayAllCheckBox = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    bool mDocumentIsDirty = false;
};
