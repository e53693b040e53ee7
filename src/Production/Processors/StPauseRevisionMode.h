#pragma once

class OVRevisionMgr;
class OVScript;

// Keeps the script's automatic edits out of revision tracking: revision mode
// is off for the guard's lifetime and on again when it ends, also when an
// exception leaves the scope.
class StPauseRevisionMode
{
public:
    explicit StPauseRevisionMode(OVScript* script);
    ~StPauseRevisionMode();

    StPauseRevisionMode(const StPauseRevisionMode&) = delete;
    StPauseRevisionMode& operator=(const StPauseRevisionMode&) = delete;

    // Whether the guard switched revision mode off.
    bool IsPaused() const { return mPaused; }

private:
    OVScript* mScript;
    OVRevisionMgr* mRevisions = nullptr;
    bool mPaused = false;
};
