#pragma once

#include <string>

// Base of the platform progress display behind an OVProgressUpdater. Nested
// begins show it once; updates move it only in steps of more than one per
// cent of the total.
class OVProgressUpdaterImp
{
public:
    OVProgressUpdaterImp() = default;
    virtual ~OVProgressUpdaterImp();

    OVProgressUpdaterImp(const OVProgressUpdaterImp&) = delete;
    OVProgressUpdaterImp& operator=(const OVProgressUpdaterImp&) = delete;

    // The outermost begin shows the display for a total from 0. The flags
    // pass through to Show.
    void Begin(const std::string& text, bool firstFlag, int total, bool secondFlag);
    // Moves the display to the value, no further than the total, once it is
    // more than one per cent of the total beyond the value shown last.
    void Update(int value);
    // Hides the display at every level and closes one level.
    void End();

    int GetTotal() const { return mTotal; }
    int GetDepth() const { return mDepth; }
    int GetLastValue() const { return mLastValue; }

protected:
    virtual void Show(const std::string& text, bool firstFlag, int total, bool secondFlag) = 0;
    virtual void Hide() = 0;
    virtual void SetValue(int value) = 0;

private:
    int mTotal = 0;
    int mDepth = 0;
    int mLastValue = 0;
};
