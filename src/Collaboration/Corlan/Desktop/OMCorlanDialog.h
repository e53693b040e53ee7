#pragma once

#include "OVCorlanDialog.h"

#include <memory>

class OMCorlanMultiColumnStringTableViewController;
class QDialog;
class QLabel;
class QPushButton;
class QTableView;

// The project window on Qt: a modeless window with the table of projects
// (columns "Projects", "Last Saved", "Draft"), the information line and the
// Open, Delete and View History buttons (the last shown only once the
// version history installs its action). A double click opens the row.
class OMCorlanDialog : public OVCorlanDialog
{
public:
    static constexpr const char* kObjectName = "CorlanProjectWindow";
    // The column identifiers, left to right.
    static constexpr const char* kProjectsColumn = "Projects";
    static constexpr const char* kLastSavedColumn = "Last Saved";
    static constexpr const char* kDraftColumn = "Draft";

    OMCorlanDialog();
    ~OMCorlanDialog() override;

    void Show() override;
    void Close() override;
    bool IsVisible() const override;
    void MakeKey() override;
    void SetTitle(const std::string& title) override;
    void SetInfo(const std::string& info) override;
    void EnableOpen(bool enabled) override;
    void EnableDelete(bool enabled) override;
    void EnableViewHistory(bool enabled) override;
    void EnableProjectList(bool enabled) override;
    void SetProjects(const std::vector<OVCorlanProject>& projects) override;
    std::string GetSelectedProjectName() const override;
    int GetSelectedRow() const override;

    QDialog* GetWindow() const { return mWindow.get(); }
    QTableView* GetTableView() const { return mTable; }
    OMCorlanMultiColumnStringTableViewController* GetTableController() const
    {
        return mTableController.get();
    }

private:
    std::unique_ptr<QDialog> mWindow;
    std::unique_ptr<OMCorlanMultiColumnStringTableViewController> mTableController;
    QTableView* mTable = nullptr;
    QLabel* mInfo = nullptr;
    QPushButton* mOpenButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QPushButton* mViewHistoryButton = nullptr;
};
