#pragma once

#include "OMCommandValidator.h"
#include "OMQuireTextView.h"
#include "OMResponder.h"
#include "OVObserver.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class OMQuireTextPP;
class OMQuireTextView;
class OMRuler;
class OMRulerView;
class OVLayoutSteps;
class OVQuireText;
class QComboBox;
class QFont;
class QHBoxLayout;
class QPushButton;
class QScrollBar;

// The widget of one text pane: the ruler, the text's editing view with its
// two scroll bars, and below it the bar of placards: the zoom pop-up and the page
// button. It keeps the scroll bars and the placards in step with the pane
// and answers the Edit menu's clipboard items, the zoom items and the
// commands of the pane's command factory for the view inside it.
class OMQuireTextViewController : public QWidget,
                                  public OMResponder,
                                  public OMCommandValidator,
                                  public OVObserver
{
public:
    // The zoom items' tags, 75 % to 300 %.
    static constexpr int kFirstZoomTag = 13121;
    static constexpr int kLastZoomTag = 13129;
    static constexpr int kToggleRulerCommand = 1300;
    static constexpr int kPageViewCommand = 7102;
    static constexpr int kSpeedViewCommand = 50308;
    static constexpr int kNormalViewCommand = 50309;
    // The action of View > Ruler.
    static constexpr const char* kToggleRulerAction = "toggleRuler:";

    // Scroll-bar parts, as the pane's unit codes.
    enum class ScrollerPart
    {
        kNone,
        kIncrementLine,
        kDecrementLine,
        kIncrementPage,
        kDecrementPage,
        kKnob
    };

    // What opens the application's find dialog in a mode (2: its Go To
    // section); the proofing tools install it. Without one the page button
    // does nothing.
    using FindDialogShower = std::function<void(int mode)>;
    static void SetFindDialogShower(FindDialogShower shower);
    static constexpr int kGoToPageMode = 2;

    // Shows the text in a new editing view. A script text gets the
    // script's pane (OMScriptDisplay), which keeps its display mode.
    explicit OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                                       QWidget* parent = nullptr);
    // The editing view's pane is the one the maker makes.
    OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                              const OMQuireTextView::PaneMaker& makePane,
                              QWidget* parent = nullptr);
    ~OMQuireTextViewController() override;

    OMQuireTextView* GetQuireTextView() const { return mTextView; }
    // The editing view's pane.
    OMQuireTextPP* GetDisplayPane() const;
    // The text shown; empty once it is gone.
    std::shared_ptr<OVQuireText> GetQuireText() const { return mText.lock(); }
    // The text's secure flag; false without a text.
    bool IsTextSecure() const;

    // ---- Ruler ----

    OMRulerView* GetRulerView() const { return mRulerView; }
    // The ruler view's ruler.
    OMRuler* GetRuler() const;
    // Whether the ruler shows tab stops and the tab well.
    virtual bool HasRulerTabStops() const { return true; }
    // Shows or hides the ruler; the text area gives or takes its height.
    // Nothing when the ruler already is so.
    void ShowHideRuler(bool show);
    void ShowRuler() { ShowHideRuler(true); }
    void HideRuler() { ShowHideRuler(false); }
    bool IsRulerShown() const;
    // View > Ruler: reported, turned over and stored as "Ruler Shown".
    void ToggleRuler();
    void UpdateRulerAndNonRulerView();

    // ---- Scroll bars ----

    QScrollBar* GetVerticalScroller() const { return mVerticalScroller; }
    QScrollBar* GetHorizontalScroller() const { return mHorizontalScroller; }
    // Each bar disabled with nothing to scroll on its axis, else at the
    // pane's position over the largest one, its knob as long as the view
    // is of the whole.
    void AdjustScrollers();
    // A click or drag on a bar: a line or a page along its axis, or for the
    // knob the position at that fraction of the largest one.
    void ScrollAction(bool vertical, ScrollerPart part, double value);
    // The pane's scroll position changed.
    virtual void ScriptDidScroll();

    // ---- Placards ----

    QComboBox* GetZoomPopup() const { return mZoomPopup; }
    QPushButton* GetPageButton() const { return mPageButton; }
    static QFont PlacardFont();
    // Selects the item of the text's zoom step.
    void UpdateZoomSelection();
    // The zoom item with this title: reported, then the text's scale.
    void ChangeZoomLevel(const std::string& title);
    // The page of the focus (key window) or of the pane's remembered
    // selection, the separator and the last page's label; the bundle text
    // "238" outside page layout. Kept as it is without a paged text. While
    // the layout after an edit is still being finished in steps, the last
    // page is the one shown before, or the focus's page past it; before any
    // count was shown, an ellipsis.
    void UpdatePageString();
    // A document opened into the text: its page count is taken afresh, and
    // until the layout reaches the end the button says it is counting.
    void ForgetPageCount() { mShownPageCount = -1; }
    virtual void UpdatePlacards();
    void PerformGotoPageCommand();

    // ---- Layout to the end ----

    // Whether steps are still finishing the layout edits left behind them;
    // the page button and the bars follow once they end.
    bool IsLayoutPending() const;
    // One of those steps now; true once the layout is done.
    bool StepLayout();

    // Where the page button and the scene button look: the selection start
    // while the selection shows in the view, else the offset at the middle
    // of the view's height.
    static std::int32_t FocusOffsetOf(OVQuireText& text);

    // ---- Commands ----

    // cut:, copy:, paste:, delete:, selectAll: and
    // processCommandFactoryCommand: run through the pane's command factory.
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // The ruler and zoom items here; the others the pane's command factory
    // validates, as the view would.
    bool UpdateCommand(OVCommandUIObject& command) override;
    // Activates the pane, then runs the id through its command factory.
    bool ExecuteCommand(int commandId);

    // "Appearance Changed" of the text and "Selection Changed" of the pane.
    void Notify(const OVNotification& notification) override;

protected:
    // Binds the ruler view to the pane, tab stops as HasRulerTabStops
    // answers, and shows it as "Ruler Shown" says (shown when absent). A
    // subclass that answers otherwise binds it again.
    void InitializeRuler();
    // Where a subclass adds its own placards, before the zoom pop-up.
    QHBoxLayout* GetPlacardBar() const { return mPlacardBar; }
    // Raises the window and gives the view the focus.
    void ActivatePane();
    virtual void SelectionChanged();
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitViews();
    void InitializeZoomPopup();
    void InitializePageButton();
    void AddNotifications();
    void ConnectScroller(QScrollBar* scroller, bool vertical);
    // Whether the text is laid out to its end; if not, the steps that
    // finish it are going (without the platform's timers it is laid out
    // here).
    bool EndIsLaidOut();
    void LayoutStepsEnded();
    // The page button follows once the events now being handled are done.
    void SchedulePageString();

    OMQuireTextView* mTextView;
    OMRulerView* mRulerView;
    std::weak_ptr<OVQuireText> mText;
    QScrollBar* mVerticalScroller;
    QScrollBar* mHorizontalScroller;
    QHBoxLayout* mPlacardBar;
    QComboBox* mZoomPopup;
    QPushButton* mPageButton;
    // Set while the bars are moved to follow the pane, so that moving them
    // scrolls nothing.
    bool mAdjusting = false;
    // No key lays out to the end of a long script: these steps do, between
    // the user's keys.
    std::unique_ptr<OVLayoutSteps> mLayoutSteps;
    // Set while the page button and the bars show the steps' end.
    bool mShowingLayoutEnd = false;
    // The page count and last page's label the page button last showed;
    // -1 before it showed any.
    std::int32_t mShownPageCount = -1;
    std::string mShownLastLabel;
    // Set from a selection change until the page button follows it.
    bool mPageStringPending = false;
};
