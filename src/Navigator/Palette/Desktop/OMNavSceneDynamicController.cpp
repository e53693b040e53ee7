/*
 * Builds the scene list in a chain: the view, a table over it and an OVDynamic over the table,
 * each made from the one before.
 */
#include "OMNavSceneDynamicController.h"

#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OVDynamic.h"
#include "OVSceneDynamicTableDelegate.h"

OMNavSceneDynamicController::OMNavSceneDynamicController()
    : mView(new OMDynamicTableView),
      mTable(std::make_shared<OMDynamicTable>(mView.data(), new OVSceneDynamicTableDelegate)),
      mDynamic(std::make_shared<OVDynamic>(mTable))
{
    mView->setObjectName("SceneDynamicTable");
    mTable->ApplySavedSort();
}

OMNavSceneDynamicController::~OMNavSceneDynamicController()
{
    // The table lets go of the view before the view goes.
    mDynamic.reset();
    mTable.reset();
    // The QPointer is null if Qt has already destroyed the view, and the delete then does nothing.
    delete mView.data();
}

QWidget* OMNavSceneDynamicController::GetView()
{
    return mView.data();
}

void OMNavSceneDynamicController::SetFilterText(const std::string& filter)
{
    mTable->SetFilter(filter);
}
