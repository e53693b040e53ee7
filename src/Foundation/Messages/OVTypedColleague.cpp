/*
 * Keeps this colleague's pointer and the mediator's list in step, with SetMediator as the one path
 * for joining, moving and leaving.
 */
#include "OVTypedColleague.h"

#include "OVTypedMediator.h"

OVTypedColleague::OVTypedColleague(OVTypedMediator* mediator, int type) : mType(type)
{
    SetMediator(mediator);
}

OVTypedColleague::~OVTypedColleague()
{
    SetMediator(nullptr);
}

void OVTypedColleague::SetMediator(OVTypedMediator* mediator)
{
    // Joining the same mediator again would move this colleague to the list's end.
    if (mediator == mMediator)
        return;
    if (mMediator)
        mMediator->RemoveColleague(this);
    mMediator = mediator;
    if (mMediator)
        mMediator->AddColleague(this);
}

void OVTypedColleague::Changed()
{
    if (mMediator)
        mMediator->ColleagueChanged(this);
}
