/*
 * Keeps borrowed colleague pointers in joining order, which decides who is found when types
 * repeat.
 */
#include "OVTypedMediator.h"

#include "OVTypedColleague.h"

#include <algorithm>

OVTypedMediator::~OVTypedMediator()
{
    // Clears the field directly: SetMediator would call RemoveColleague and change the list during
    // this loop.
    for (OVTypedColleague* colleague : mColleagues)
        colleague->mMediator = nullptr;
}

OVTypedColleague* OVTypedMediator::FindColleague(int type) const
{
    for (OVTypedColleague* colleague : mColleagues) {
        if (colleague->GetType() == type)
            return colleague;
    }
    return nullptr;
}

void OVTypedMediator::AddColleague(OVTypedColleague* colleague)
{
    mColleagues.push_back(colleague);
}

void OVTypedMediator::RemoveColleague(OVTypedColleague* colleague)
{
    // The remaining colleagues keep their order.
    mColleagues.erase(std::remove(mColleagues.begin(), mColleagues.end(), colleague),
                      mColleagues.end());
}
