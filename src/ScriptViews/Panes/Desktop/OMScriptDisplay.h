#pragma once

#include "OMQuireTextPP.h"
#include "OVHeaderRefresher.h"
#include "OVScriptDisplay.h"

#include <memory>

class OVIgnoreUncapPolicy;
class OVMultiPageText;
class OVPeriodicActionInvoker;
class OVSPText;

// The pane behind a view of a script text. Its display mode is the script
// text's layout: Page View (pages with their frames), Speed View (one
// continuous column) or Normal View (pages without frames); a split view's
// stored layout reads it back from here. It answers the View menu and the
// edit commands through the script pane's command factory (the secure one
// for a secure script), tells the navigator when its selection moves into
// other scenes, and while revisions are tracked keeps one header refresh
// pending after each edit.
class OMScriptDisplay : public OMQuireTextPP,
                        public OVScriptDisplay,
                        private OVHeaderRefresher::Client
{
public:
    static constexpr int kPageView = 0;
    static constexpr int kSpeedView = 1;
    static constexpr int kNormalView = 2;
    static constexpr int kHeaderRefreshPeriod = 500;
    // Posted from the text once a switch of display mode has laid its pages
    // out another way; the navigator hears it by name.
    static constexpr const char* kPageLayoutSwitchedNotification = "Page Layout Switched";

    explicit OMScriptDisplay(OMQuireTextView* view);
    ~OMScriptDisplay() override;

    // Plugs the text as any pane, then gives the pane the script's key
    // handlers (when the typing aids installed their maker at start-up) and,
    // whenever a text is plugged, the command factory its secure flag calls
    // for.
    void Plug(const std::weak_ptr<OVQuireText>& text) override;
    using OMQuireTextPP::Plug;

    // Lays the text out in the mode: 1 Speed View, 0 Page View, any other
    // Normal View. Once a mode was set, asking for the mode shown changes
    // nothing. The Scribefill pop-up closes first. A view on screen keeps
    // the selection as far from its top as it was and is drawn again whole.
    // Nothing without a paged text.
    void SetDisplayMode(int mode) override;
    // 1 when the text is not laid out on pages, else 0 with page frames
    // and 2 without; 0 without a paged text.
    int GetDisplayMode() override;
    // Speed View only while the script has no locked pages.
    bool CanSetDisplayMode(int mode) override;

    // The plugged text as a script text, or null.
    OVSPText* GetSPText() const override;
    // A lower-case start inside a Parenthetical is no capitalisation
    // problem.
    std::unique_ptr<OVIgnoreUncapPolicy> CreateIgnoreUncapPolicy() override;
    OVGenericRange<int> GetSelection() const override;

    // In revision mode, starts the refresh timer unless one is pending.
    void StartHeaderRefresh();
    bool IsHeaderRefreshPending() const { return mHeaderInvoker != nullptr; }

protected:
    void SelectionDidChange(const OVGenericRange<int>& oldRange) override;
    void TextDidChange() override;
    const void* GetPaneSender() const override;

private:
    OVMultiPageText* GetPagedText() const;
    // Lays the text out in the mode, nothing more.
    void SwitchLayout(OVMultiPageText& text, int mode);
    void EndHeaderRefresh() override;

    bool mModeSet = false;
    OVHeaderRefresher mHeaderRefresher;
    std::unique_ptr<OVPeriodicActionInvoker> mHeaderInvoker;
};
