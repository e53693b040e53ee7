/*
 * Passes each timeout to OVPeriodicAction::Tick, whose answer tells the invoker whether the action
 * ran.
 */
#include "OMTimerActionTaker.h"

#include "OVPeriodicAction.h"

OMTimerActionTaker::OMTimerActionTaker(OVPeriodicAction* action) : mAction(action) {}

OMTimerActionTaker::~OMTimerActionTaker() = default;

bool OMTimerActionTaker::TakeAction()
{
    return OVPeriodicAction::Tick(*mAction);
}
