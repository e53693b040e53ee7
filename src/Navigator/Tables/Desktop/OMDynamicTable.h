#pragma once

#include "OVDynamicTable.h"

#include <functional>
#include <memory>
#include <vector>

class OMDynamicController;
class OMDynamicTableHeaderView;
class OMDynamicTableView;

// A navigator table on a Qt table view: the view's columns are the shown
// columns (the user may move and resize them), its header shows the sort,
// and its rows are asked of the model as they are drawn.
class OMDynamicTable : public OVDynamicTable
{
public:
    // Called after a click or a key reported the selected row.
    using RowPickedHandler = std::function<void()>;

    // The view is not owned; the delegate is.
    OMDynamicTable(OMDynamicTableView* view, OVDynamicTableDelegate* delegate);
    ~OMDynamicTable() override;

    std::vector<OVDynamicColumnSpec> GetColumns() override;
    void ReloadRow(int row) override;
    int GetViewWidth() override;
    int GetViewHeight() override;
    std::string GetSortColumn() override;
    bool IsShown() override;
    void SetSortIndicator(const std::string& column, bool ascending) override;
    bool IsSortAscending() override;
    int GetSelectedRow() override;
    void AddColumn(const OVDynamicColumnSpec& spec) override;
    void RemoveColumn(const std::string& name) override;
    void RemoveAllColumns() override;
    OVDynamicRow GetRowInColumnOrder(int row) override;
    void SelectRow(int row) override;
    void ScrollRowToVisible(int row) override;
    void ScrollLastColumnToVisible() override;
    void DeselectAll() override;
    void SetColumnWidth(const std::string& name, int width) override;
    float GetColumnWidth(const std::string& name) override;
    int GetColumnIndex(const std::string& name) override;
    void SetRowCount(int count) override;
    std::pair<int, int> GetVisibleRowRange() override;
    void Resort() override;

    // The shown columns in the model's order (the view may show them in
    // another).
    const std::vector<OVDynamicColumnSpec>& GetModelColumns() const { return mColumns; }
    OMDynamicTableView* GetView() const { return mView; }
    OMDynamicController* GetController() const { return mController.get(); }
    void SetRowPickedHandler(RowPickedHandler handler) { mRowPicked = std::move(handler); }
    void RowPicked();
    // The model column of the shown column, -1 when it is not shown.
    int ModelColumnOf(const std::string& name) const;

private:
    void ShowSortOnHeader();
    // The view reported a new sort: rows rebuilt, then sorted by it.
    void SortChangedInView(int modelColumn, bool ascending);

    OMDynamicTableView* mView;
    OMDynamicTableHeaderView* mHeader;
    std::unique_ptr<OMDynamicController> mController;
    std::vector<OVDynamicColumnSpec> mColumns;
    std::string mSortColumn;
    bool mAscending = true;
    // The direction "Order" last sorted in, which it takes back when the
    // sort column goes.
    bool mOrderAscending = true;
    RowPickedHandler mRowPicked;
};
