#pragma once

#include "OMDynamicTableView.h"
#include "OMNavPanelController.h"

#include <QPointer>

#include <memory>

class OMDynamicTable;
class OVDynamic;

// The Scenes tab's list: a table of the front script's scenes kept current
// by its OVDynamic, its layout and sort stored under "SceneDynamic".
class OMNavSceneDynamicController : public OMNavPanelController
{
public:
    OMNavSceneDynamicController();
    ~OMNavSceneDynamicController() override;
    OMNavSceneDynamicController(const OMNavSceneDynamicController&) = delete;
    OMNavSceneDynamicController& operator=(const OMNavSceneDynamicController&) = delete;

    QWidget* GetView() override;
    void SetFilterText(const std::string& filter) override;

    OVDynamic* GetDynamic() const override { return mDynamic.get(); }
    OMDynamicTable* GetTable() const { return mTable.get(); }
    OMDynamicTableView* GetTableView() const { return mView; }

private:
    QPointer<OMDynamicTableView> mView;
    std::shared_ptr<OMDynamicTable> mTable;
    std::shared_ptr<OVDynamic> mDynamic;
};
