#include "OMTimerActionTaker.h"

#include "OVPeriodicAction.h"

OMTimerActionTaker::OMTimerActionTaker(OVPeriodicAction* action) : mAction(action) {}

OMTimerActionTaker::~OMTimerActionTaker() = default;

void OMTimerActionTaker::TakeAction()
{
    OVPeriodicAction::Tick(*mAction);
}
