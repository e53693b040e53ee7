#pragma once

#include "OMNavPanelController.h"
#include "OVNavCastListController.h"

#include <QPointer>

#include <memory>

class OMCastListTableViewController;
class OMSceneSummaryEditView;
class OVObserver;
class QLabel;
class QPushButton;
class QTableView;

// The Characters pane on Qt: the scene's heading (its full text also as tool
// tip), the cast table (names of characters who do not speak edited in
// place, rows never dragged), Add and Remove, and the arc-beat editor, which
// stores its text when it ends editing.
class OMNavCastListController : public OMNavPanelController, public OVNavCastListController
{
public:
    OMNavCastListController();
    ~OMNavCastListController() override;

    QWidget* GetView() override;
    // The logic's refresh, then the table reloaded and the character
    // selected again.
    void Refresh() override;
    // The arc beat takes the focus of the window, only in the palette the
    // writer is in.
    void TakeFocus(QWidget* window) override;

    void EnableCastList() override;
    void DisableCastList() override;
    void EditCharacter(const std::string& name) override;
    int GetSelectedRow() override;
    std::string GetStringAtRow(int row) override;
    void SelectRow(int row) override;
    void SetCastListEnabled(bool enabled) override;
    void SetAddButtonEnabled(bool enabled) override;
    void SetRemoveButtonEnabled(bool enabled) override;
    void EnableArcBeat() override;
    void DisableArcBeat() override;
    void DeselectAll() override;
    void SetArcBeatText(const std::string& text) override;
    std::string GetArcBeatText() override;
    OVEdit* GetArcBeatEdit() override;
    void FocusArcBeat() override;
    void SetHeadingEnabled(bool enabled) override;
    std::string GetHeadingText() override;
    void SetHeadingText(const std::string& text) override;

    QLabel* GetHeadingLabel() const { return mHeading; }
    QTableView* GetCastTable() const { return mTable; }
    QPushButton* GetAddButton() const { return mAdd; }
    QPushButton* GetRemoveButton() const { return mRemove; }
    OMSceneSummaryEditView* GetArcBeatView() const { return mArcBeat; }
    OMCastListTableViewController* GetCastModel() const { return mModel.get(); }

private:
    // A character chosen in the table: its arc beat, ready for typing.
    void RefreshArcData();
    void ClickAdd();

    std::unique_ptr<OMCastListTableViewController> mModel;
    QPointer<QWidget> mView;
    QLabel* mHeading = nullptr;
    QTableView* mTable = nullptr;
    QPushButton* mAdd = nullptr;
    QPushButton* mRemove = nullptr;
    OMSceneSummaryEditView* mArcBeat = nullptr;
    std::unique_ptr<OVObserver> mEndWatch;
    bool mRefreshing = false;
    // While a cell's typed name is being committed.
    bool mCommittingCell = false;
};
