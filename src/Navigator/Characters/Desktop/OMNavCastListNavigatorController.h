#pragma once

#include "OMDynamicTableView.h"
#include "OMNavPanelController.h"

#include <QPointer>

#include <memory>

class OMDynamicTable;
class OVCastListDynamicTableDelegate;
class OVDynamic;

// The Characters tab's list: a table of the front script's scenes with its
// character and arc columns, kept current by its OVDynamic; its layout and
// sort are kept in the script.
class OMNavCastListNavigatorController : public OMNavPanelController
{
public:
    OMNavCastListNavigatorController();
    ~OMNavCastListNavigatorController() override;
    OMNavCastListNavigatorController(const OMNavCastListNavigatorController&) = delete;
    OMNavCastListNavigatorController& operator=(const OMNavCastListNavigatorController&) = delete;

    QWidget* GetView() override;
    void SetFilterText(const std::string& filter) override;

    OVDynamic* GetDynamic() const override { return mDynamic.get(); }
    OMDynamicTable* GetTable() const { return mTable.get(); }
    OMDynamicTableView* GetTableView() const { return mView; }
    OVCastListDynamicTableDelegate* GetDelegate() const { return mDelegate; }

private:
    QPointer<OMDynamicTableView> mView;
    // Owned by the table.
    OVCastListDynamicTableDelegate* mDelegate;
    std::shared_ptr<OMDynamicTable> mTable;
    std::shared_ptr<OVDynamic> mDynamic;
};
