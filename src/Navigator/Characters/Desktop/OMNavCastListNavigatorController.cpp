#include "OMNavCastListNavigatorController.h"

#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OVCastListDynamicTableDelegate.h"
#include "OVDynamic.h"

OMNavCastListNavigatorController::OMNavCastListNavigatorController()
    : mView(new OMDynamicTableView), mDelegate(new OVCastListDynamicTableDelegate),
      mTable(std::make_shared<OMDynamicTable>(mView.data(), mDelegate)),
      mDynamic(std::make_shared<OVDynamic>(mTable))
{
    mView->setObjectName("CastListDynamicTable");
    // The sort saved with the front script shows at once.
    mTable->ApplySavedSort();
}

OMNavCastListNavigatorController::~OMNavCastListNavigatorController()
{
    // The table lets go of the view before the view goes.
    mDynamic.reset();
    mTable.reset();
    delete mView.data();
}

QWidget* OMNavCastListNavigatorController::GetView()
{
    return mView.data();
}

void OMNavCastListNavigatorController::SetFilterText(const std::string& filter)
{
    mTable->SetFilter(filter);
}
