#pragma once

// A long operation cut into steps that a runner or an idle handler advances
// one at a time.
class OVIncrementalActionTaker
{
public:
    OVIncrementalActionTaker() = default;
    virtual ~OVIncrementalActionTaker() = default;

    // Performs one step, advancing *done by the units of work it did; answers
    // true while work remains. A stopped taker answers false; a Step called
    // from inside a step of the same taker answers true and does nothing.
    bool Step(int* done);

    // Stores the flag; stopping also tells the taker through OnStopped.
    void SetStopped(bool stopped);
    bool IsStopped() const { return mStopped; }

    // The total units of work, read once to size a progress bar.
    virtual int GetWorkCount() = 0;

protected:
    virtual bool DoStep(int* done) = 0;
    virtual void OnStopped(bool stopped) = 0;

private:
    bool mStopped = false;
    int mBusyDepth = 0;
};
