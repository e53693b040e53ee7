/*
 * Forwards begin, update and end to the one display obtained at construction. mImp stays null
 * without a dialog factory, so each forwarding call tests it first.
 */
#include "OVProgressUpdater.h"

#include "OVDialogFactory.h"
#include "OVProgressUpdaterImp.h"

OVProgressUpdater::OVProgressUpdater()
{
    if (OVDialogFactory* factory = OVDialogFactory::Instance())
        mImp = factory->CreateProgressUpdater();
}

OVProgressUpdater::~OVProgressUpdater() = default;

void OVProgressUpdater::Begin(const std::string& text, bool firstFlag, int total, bool secondFlag)
{
    if (mImp)
        mImp->Begin(text, firstFlag, total, secondFlag);
}

void OVProgressUpdater::Update(int value)
{
    if (mImp)
        mImp->Update(value);
}

void OVProgressUpdater::End()
{
    if (mImp)
        mImp->End();
}
