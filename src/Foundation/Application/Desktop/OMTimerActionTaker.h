#pragma once

#include <QObject>

class OVPeriodicAction;

// The target of a periodic action's timer: applies the typing gate on each
// tick before it runs the action.
class OMTimerActionTaker : public QObject
{
public:
    explicit OMTimerActionTaker(OVPeriodicAction* action);
    ~OMTimerActionTaker() override;

    // Slot of the timer's timeout signal; answers whether the action ran.
    bool TakeAction();

private:
    OVPeriodicAction* mAction;
};
