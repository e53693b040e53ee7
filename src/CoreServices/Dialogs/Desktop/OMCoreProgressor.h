#pragma once

// Mixed into the document windows and the title-page dialog: the progress
// value the window was last given.
class OMCoreProgressor
{
public:
    OMCoreProgressor() = default;
    virtual ~OMCoreProgressor();

    OMCoreProgressor(const OMCoreProgressor&) = delete;
    OMCoreProgressor& operator=(const OMCoreProgressor&) = delete;

    // Keeps the value and answers it.
    virtual int SetProgressValue(int value);

    int GetProgressValue() const { return mProgressValue; }

private:
    int mProgressValue = 0;
};
