#pragma once

// The text engine's one start for the process: its Qt measuring and
// drawing registered, then the engine itself. The engine keeps its memory
// until the process ends, so stopping does nothing.
class OMQuireDependancyMgr
{
public:
    OMQuireDependancyMgr() = default;
    virtual ~OMQuireDependancyMgr();

    OMQuireDependancyMgr(const OMQuireDependancyMgr&) = delete;
    OMQuireDependancyMgr& operator=(const OMQuireDependancyMgr&) = delete;

    virtual void Start();
    virtual void Stop();

    bool IsStarted() const { return mStarted; }
    void SetStarted(bool started) { mStarted = started; }

private:
    bool mStarted = false;
};
