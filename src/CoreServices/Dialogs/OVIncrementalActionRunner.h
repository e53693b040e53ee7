#pragma once

#include <memory>
#include <string>
#include <vector>

class OVIncrementalActionTaker;
class OVProgressDialog;

// Drives incremental action takers to the end in one go, in the
// foreground, under a progress window that spans the work of all of them.
class OVIncrementalActionRunner
{
public:
    // The takers are not owned and must outlive the runner.
    OVIncrementalActionRunner(const std::string& title, const std::string& message,
                              OVIncrementalActionTaker* taker);
    OVIncrementalActionRunner(const std::string& title, const std::string& message,
                              const std::vector<OVIncrementalActionTaker*>& takers);
    ~OVIncrementalActionRunner();

    OVIncrementalActionRunner(const OVIncrementalActionRunner&) = delete;
    OVIncrementalActionRunner& operator=(const OVIncrementalActionRunner&) = delete;

    // Steps each taker in turn until it has no work left, posting an
    // "Increment Progress" after every step; answers 0. An exception from a
    // taker ends the run.
    int Run();

    int GetTotalWork() const { return mTotalWork; }
    // Null when no dialog factory is installed.
    OVProgressDialog* GetDialog() const { return mDialog.get(); }

private:
    void OpenDialog(const std::string& title, const std::string& message);

    std::vector<OVIncrementalActionTaker*> mTakers;
    int mTotalWork = 0;
    std::unique_ptr<OVProgressDialog> mDialog;
};
