#pragma once

#include "OMSPSplitView.h"
#include "OMViewFactory.h"
#include "OVObserver.h"
#include "OVSplitView.h"

#include <QPointer>

#include <cstdint>

class OMView;
class OVCommandUIObject;
class OVSPWindow;

// The split view of a script window on Qt, over the window's splitter
// widget: it owns the one or two panes, makes them by panel type through its
// view factory and keeps the splitter's children in step with them.
class OMSplitView : public OVSplitView, public OVObserver
{
public:
    // Takes the splitter's children out (a fresh layout puts its own in),
    // observes "Pane Deactivated" and tells the splitter its split view.
    explicit OMSplitView(OMSPSplitView* splitter);
    // Deletes both panes.
    ~OMSplitView() override;

    OVView* GetFirstPane() const override;
    OVView* GetSecondPane() const override;
    OVView* GetActivePane() const override;
    // Activates the pane, then posts "Pane Activated" with no sender.
    bool ActivatePane(OVView* pane) override;
    std::int16_t GetActivePaneIndex() const override;
    bool SetPanel(std::int16_t which, std::int16_t panelType, std::int32_t displayMode) override;
    // From the splitter: 0 with fewer than two children (a pane hidden on
    // its way out still counts), 2 side by side, else 1.
    std::int16_t GetSplitOrientation() const override;
    void SetSplitOrientation(std::int16_t orientation) override;
    void SwapPanes() override;
    int GetFirstPaneExtent() const override;
    // The first pane's extent less the divider's 7 points.
    int GetDividerOffset() const override;
    // Only for a position other than 0 while split.
    void SetDividerPosition(std::int16_t position) override;

    // "Pane Deactivated" repaints both panes at once.
    void Notify(const OVNotification& notification) override;

    bool SplitVertically(OMView* first, OMView* second, int position, int flags);
    bool SplitHorizontally(OMView* first, OMView* second, int position, int flags);
    // A second pane exists and the coordinate lies at or beyond the divider
    // position last set.
    bool IsBeyondDivider(int coordinate) const;

    // Closes the pane (the other becomes the first); nothing unsplit.
    bool ClosePane(OMView* pane);
    // Hides the pane at 1 or 2, then closes it.
    bool ClosePaneAt(std::int16_t which);
    // The pane that is not the active one.
    OMView* GetInactivePane() const;
    // The split-view command of the item's tag fills the item; false when
    // there is none.
    bool UpdateCommand(OVCommandUIObject& item);
    // Runs the split-view command of the id; false when there is none.
    bool ExecuteCommand(int commandID);

    // The script window that owns the split view: new panes show its script.
    void SetOwnerWindow(OVSPWindow* window) { mOwner = window; }
    OVSPWindow* GetOwnerWindow() const { return mOwner; }
    OMSPSplitView* GetSplitter() const { return mSplitter; }
    OMView* GetMacFirstPane() const { return mFirstPane; }
    OMView* GetMacSecondPane() const { return mSecondPane; }

private:
    void Configure(std::int16_t orientation, OMView* first, OMView* second, int position,
                   int flags);
    OMView* GetMacActivePane() const;

    OMView* mFirstPane = nullptr;
    OMView* mSecondPane = nullptr;
    std::int16_t mOrientation = kUnsplit;
    std::int16_t mDividerPosition = 0;
    QPointer<OMSPSplitView> mSplitter;
    OVSPWindow* mOwner = nullptr;
    OMViewFactory mViewFactory;
};
