#pragma once

#include "OVPeriodicAction.h"

#include <cstdint>
#include <functional>
#include <memory>

class OVPeriodicActionInvoker;
class OVQuireText;

// Finishes, a bounded step a timer tick, the layout that edits leave stale
// behind the lines they changed, so that no key lays out to the end of a
// long script. The steps wait while the user types; keys that come in
// meanwhile only leave more for them. Once all is laid out the timer goes
// and the owner is told, which then shows what needs the end (the page
// count, the scroll extents). A text that goes ends the steps untold.
class OVLayoutSteps : public OVPeriodicAction
{
public:
    // Lines one step places at least (a block is laid out whole).
    static constexpr std::int64_t kLinesPerStep = 100;
    // Ticks a second while steps are left.
    static constexpr double kStepRate = 100.0;

    explicit OVLayoutSteps(std::function<void()> done);
    ~OVLayoutSteps() override;

    OVLayoutSteps(const OVLayoutSteps&) = delete;
    OVLayoutSteps& operator=(const OVLayoutSteps&) = delete;

    // Whether nothing of the text waits to be laid out (a block to build,
    // move or split, an edit's block to build): what needs the text's end
    // (the page count, the scroll extents) reads it as it stands.
    static bool IsLaidOut(const OVQuireText& text);

    // Steps the text's layout to its end unless steps are already going.
    // False without the platform's timers: the caller then lays out itself.
    bool Start(const std::shared_ptr<OVQuireText>& text);
    bool IsPending() const { return mInvoker != nullptr; }
    // One step; true once the layout is done (the owner told, the timer
    // gone). Nothing, and false, while no steps are going.
    bool Step();

    void DoPeriodicAction() override;
    bool HasPendingWork() const override { return IsPending(); }

private:
    void Stop();

    std::function<void()> mDone;
    std::weak_ptr<OVQuireText> mText;
    std::unique_ptr<OVPeriodicActionInvoker> mInvoker;
};
