#pragma once

#include "OVIncrementalActionTaker.h"
#include "OVProofreader.h"

class OVTextDisplay;
class OVTextInterface;

// The scan before printing: walks from problem to problem with every rule
// on, counting them, until it comes back to the first one or finds none.
class OVProofreaderIncrementalActionTaker : public OVIncrementalActionTaker
{
public:
    // On the pane showing the script to print.
    explicit OVProofreaderIncrementalActionTaker(OVTextDisplay* display);
    ~OVProofreaderIncrementalActionTaker() override;

    // One walk; position becomes the end of the paragraph it stopped at.
    bool TakeStep(int& position);
    // The script's length in characters.
    int GetWorkCount() override;

    int GetProblemCount() const { return mProblemCount; }
    // The end of the first problem's paragraph; -1 before one is found.
    int GetFirstPosition() const { return mFirstPosition; }

protected:
    bool DoStep(int* done) override { return TakeStep(*done); }
    void OnStopped(bool) override {}

private:
    OVProofreader mProofreader;
    int mProblemCount = 0;
    int mFirstPosition = -1;
};

// Scans the script before it prints, on the pane that shows it (the front
// one when it does: the print dialogs may have taken the focus). True: no problem, go on
// printing. False: the caret goes to the start of the text and the Format
// Assistant opens on the first problem.
bool RunFormatAssistantPreScan(OVTextInterface* text);
