/*
 * Builds a text pane from a ruler, an editing view, two scroll bars, a zoom popup and a page
 * button, and keeps them in step with the text. User actions go to the display pane or the text,
 * and the controls are then set again from the resulting state. Scroll extents and the page count
 * are final only when the layout has reached the end, so EndIsLaidOut starts stepwise layout and
 * LayoutStepsEnded refreshes both. Selection and scroll changes only schedule the page button's
 * update, so that many of them cause one.
 */
#include "OMQuireTextViewController.h"

#include "OMQuireTextPP.h"
#include "OMRuler.h"
#include "OMRulerView.h"
#include "OMScriptDisplay.h"
#include "OMStringConversion.h"
#include "OMTextScrollBar.h"
#include "OVAdditionalStrings.h"
#include "OVCommandUIObject.h"
#include "OVCorePreferenceKeys.h"
#include "OVLayoutSteps.h"
#include "OVMultiPageText.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScalingMenuCommand.h"
#include "OVSelectionRangeSpec.h"
#include "OVString.h"
#include "OVTextNotifications.h"
#include "OVTextPaneCommandFactory.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"
#include "TextZoom.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QMetaObject>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

// The bars count in these steps over their whole range.
constexpr int kScrollerResolution = 10000;

// The page button's last page while the pages are still being counted: an
// ellipsis (Mac OS Roman).
constexpr const char* kStillCountingLabel = "\xC9";

// The titles are data too: ChangeZoomLevel reads the number at their start, and
// UpdateZoomSelection looks for the exact text of a whole number with a percent sign. Their order
// gives the tags, counted up from kFirstZoomTag.
constexpr std::array<const char*, 9> kZoomTitles = {"75%",  "90%",  "100%", "125%", "150%",
                                                    "175%", "200%", "250%", "300%"};

constexpr const char* kNoPagesKey = "238";

const std::string kCutAction = "cut:";
const std::string kCopyAction = "copy:";
const std::string kPasteAction = "paste:";
const std::string kDeleteAction = "delete:";
const std::string kSelectAllAction = "selectAll:";
const std::string kFactoryCommandAction = "processCommandFactoryCommand:";

OMQuireTextViewController::FindDialogShower& InstalledFindDialogShower()
{
    static OMQuireTextViewController::FindDialogShower sShower;
    return sShower;
}

// Gives script texts an OMScriptDisplay; any other text, or none, gets an empty maker. The maker
// captures nothing, so it may outlive the text.
OMQuireTextView::PaneMaker PaneMakerFor(const std::shared_ptr<OVQuireText>& text)
{
    if (!std::dynamic_pointer_cast<OVSPText>(text))
        return {};
    return [](OMQuireTextView& view) -> std::unique_ptr<OMQuireTextPP> {
        return std::make_unique<OMScriptDisplay>(&view);
    };
}

// The engine's scroll verbs: positive toward the start.
int ScrollVerbOf(OMQuireTextViewController::ScrollerPart part)
{
    using Part = OMQuireTextViewController::ScrollerPart;
    switch (part) {
    case Part::kIncrementLine:
        return -1;
    case Part::kDecrementLine:
        return 1;
    case Part::kIncrementPage:
        return -2;
    case Part::kDecrementPage:
        return 2;
    // The knob and kNone have no verb, and ScrollAction takes 0 as no scrolling by steps.
    default:
        return 0;
    }
}

OMQuireTextViewController::ScrollerPart PartOfAction(int action)
{
    using Part = OMQuireTextViewController::ScrollerPart;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return Part::kIncrementLine;
    case QAbstractSlider::SliderSingleStepSub:
        return Part::kDecrementLine;
    case QAbstractSlider::SliderPageStepAdd:
        return Part::kIncrementPage;
    case QAbstractSlider::SliderPageStepSub:
        return Part::kDecrementPage;
    // Jumps to either end count as knob moves, since the bar's position already says where to go.
    case QAbstractSlider::SliderMove:
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        return Part::kKnob;
    default:
        return Part::kNone;
    }
}

// The answer 0 means that the action is no editing command; RespondsToAction and PerformAction
// both rely on it.
int CommandOfAction(const std::string& action)
{
    if (action == kCutAction)
        return OVTextPaneCommandFactory::kCut;
    if (action == kCopyAction)
        return OVTextPaneCommandFactory::kCopy;
    if (action == kPasteAction)
        return OVTextPaneCommandFactory::kPaste;
    if (action == kDeleteAction)
        return OVTextPaneCommandFactory::kClear;
    if (action == kSelectAllAction)
        return OVTextPaneCommandFactory::kSelectAll;
    return 0;
}

// Sets a bar to a fraction of its range with a knob of the proportion.
void SetScroller(QScrollBar& scroller, double value, double proportion)
{
    // A proportion of 1 would divide by zero in the next step, so it ends at 0.99.
    proportion = std::clamp(proportion, 0.0, 0.99);
    // Qt draws the knob as page / (range + page) of the bar, and this solves that for the page. A
    // proportion of 0.25 gives 10000 * 0.25 / 0.75 = 3333, and 3333 / 13333 is 0.25 again.
    const int page =
        static_cast<int>(std::min(kScrollerResolution * proportion / (1.0 - proportion), 1.0e6));
    scroller.setEnabled(true);
    scroller.setRange(0, kScrollerResolution);
    scroller.setPageStep(std::max(page, 1));
    scroller.setSingleStep(std::max(page / 10, 1));
    scroller.setValue(static_cast<int>(std::clamp(value, 0.0, 1.0) * kScrollerResolution));
}

// A scroll bar with nothing to scroll: disabled, and with no knob left
// from a time the text scrolled, so it does not read as one that scrolls.
void ClearScroller(QScrollBar& scroller)
{
    scroller.setEnabled(false);
    scroller.setRange(0, 0);
}

} // namespace

void OMQuireTextViewController::SetFindDialogShower(FindDialogShower shower)
{
    InstalledFindDialogShower() = std::move(shower);
}

OMQuireTextViewController::OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                                                     QWidget* parent)
    : OMQuireTextViewController(text, PaneMakerFor(text), parent)
{}

OMQuireTextViewController::OMQuireTextViewController(const std::shared_ptr<OVQuireText>& text,
                                                     const OMQuireTextView::PaneMaker& makePane,
                                                     QWidget* parent)
    : QWidget(parent), mTextView(new OMQuireTextView(makePane, this)),
      mRulerView(new OMRulerView(this)), mText(text),
      mVerticalScroller(new OMTextScrollBar(Qt::Vertical, this)),
      mHorizontalScroller(new OMTextScrollBar(Qt::Horizontal, this)), mPlacardBar(new QHBoxLayout),
      mZoomPopup(new QComboBox(this)), mPageButton(new QPushButton(this)),
      mLayoutSteps(std::make_unique<OVLayoutSteps>([this] { LayoutStepsEnded(); }))
{
    mTextView->setObjectName("quireTextView");
    mVerticalScroller->setObjectName("verticalScroller");
    mHorizontalScroller->setObjectName("horizontalScroller");
    mZoomPopup->setObjectName("zoomPopup");
    mPageButton->setObjectName("pageButton");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mRulerView, 0, 0, 1, 2);
    layout->addWidget(mTextView, 1, 0);
    layout->addWidget(mVerticalScroller, 1, 1);
    mPlacardBar->setContentsMargins(0, 0, 0, 0);
    mPlacardBar->setSpacing(0);
    mPlacardBar->addWidget(mZoomPopup);
    mPlacardBar->addWidget(mPageButton);
    mPlacardBar->addWidget(mHorizontalScroller, 1);
    // The grid takes over the placard bar, which was created without a parent.
    layout->addLayout(mPlacardBar, 2, 0, 1, 2);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
    // A narrow or short pane clips its ruler and placards rather than
    // holding back the split view's divider, which keeps limits of its own.
    setMinimumSize(1, 1);

    // The placards are buttons beside the text, never where typing goes.
    for (QWidget* placard :
         {static_cast<QWidget*>(mZoomPopup), static_cast<QWidget*>(mPageButton),
          static_cast<QWidget*>(mVerticalScroller), static_cast<QWidget*>(mHorizontalScroller)})
        placard->setFocusPolicy(Qt::NoFocus);

    // Focusing the pane's widget focuses its editing view.
    setFocusProxy(mTextView);
    // The view gets the text before InitViews, whose steps read the text's scale, scroll extents
    // and page labels.
    if (text)
        mTextView->SetText(std::weak_ptr<OVTextInterface>(text));
    InitViews();
}

OMQuireTextViewController::~OMQuireTextViewController()
{
    // The centre knows this object by its address, so the registration must end before the object
    // does.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
    // The editing view, a child, leaves the text as it goes.
}

// The order matters at the end: the controls are set up and connected before the first
// AdjustScrollers, and notifications are asked for last, so none arrives at a half-built pane.
void OMQuireTextViewController::InitViews()
{
    InitializeRuler();
    InitializeZoomPopup();
    InitializePageButton();
    ConnectScroller(mVerticalScroller, true);
    ConnectScroller(mHorizontalScroller, false);
    mTextView->SetScrollHandler([this] { ScriptDidScroll(); });
    AdjustScrollers();
    AddNotifications();
}

OMQuireTextPP* OMQuireTextViewController::GetDisplayPane() const
{
    return &mTextView->GetDisplayPane();
}

bool OMQuireTextViewController::IsTextSecure() const
{
    // A pane without a text counts as not secure.
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    return text && text->IsSecure();
}

// ---- Ruler ----

OMRuler* OMQuireTextViewController::GetRuler() const
{
    return mRulerView->GetRuler();
}

void OMQuireTextViewController::InitializeRuler()
{
    mRulerView->SetupWithClient(GetDisplayPane(), HasRulerTabStops());
    bool shown = true;
    // Without a preference store (a text shown before start-up ends) the
    // ruler shows.
    if (OVPreferencesFactory::Instance())
        OVPreference().GetBool(kRulerShownPrefKey, shown);
    ShowHideRuler(shown);
}

bool OMQuireTextViewController::IsRulerShown() const
{
    // Asks whether the ruler was hidden on purpose. isVisible would also be false while the window
    // itself is not yet shown, and the first ShowHideRuler would then misjudge the state.
    return !mRulerView->isHidden();
}

void OMQuireTextViewController::ShowHideRuler(bool show)
{
    // Ends here when nothing changes, which spares the relayout below.
    if (IsRulerShown() == show)
        return;
    mRulerView->setVisible(show);
    // The text takes or gives the ruler's height at once.
    if (QLayout* grid = layout()) {
        // Qt would otherwise lay out later, and AdjustScrollers below would still measure the
        // view's old height.
        grid->invalidate();
        grid->activate();
    }
    if (show && GetRuler())
        GetRuler()->Update();
    AdjustScrollers();
}

void OMQuireTextViewController::ToggleRuler()
{
    PostUsageEvent("Ruler");
    ShowHideRuler(!IsRulerShown());
    // Stores the state the ruler has now, which InitializeRuler reads for the next pane.
    if (OVPreferencesFactory::Instance())
        OVPreference().SetBool(kRulerShownPrefKey, IsRulerShown());
}

void OMQuireTextViewController::UpdateRulerAndNonRulerView()
{
    mRulerView->update();
    mTextView->update();
}

QFont OMQuireTextViewController::PlacardFont()
{
    return QFont(QStringLiteral("Geneva"), 9);
}

// Brings the window to the front first and then gives the editing view the focus, so that keys
// typed after a placard or menu command reach this text.
void OMQuireTextViewController::ActivatePane()
{
    if (QWidget* top = window()) {
        top->raise();
        top->activateWindow();
    }
    mTextView->setFocus(Qt::OtherFocusReason);
}

// ---- Scroll bars ----

void OMQuireTextViewController::ConnectScroller(QScrollBar* scroller, bool vertical)
{
    connect(scroller, &QAbstractSlider::actionTriggered, this,
            [this, scroller, vertical](int action) {
                // Changes made by AdjustScrollers itself are not the user's and must not scroll
                // the text.
                if (mAdjusting)
                    return;
                const ScrollerPart part = PartOfAction(action);
                // Qt sends actionTriggered after moving sliderPosition but before changing value,
                // so the position is the one to read. A cleared bar has the maximum 0 and gives
                // 0.0 instead of a division by zero.
                const double value =
                    scroller->maximum() > 0
                        ? static_cast<double>(scroller->sliderPosition()) / scroller->maximum()
                        : 0.0;
                ScrollAction(vertical, part, value);
            });
}

// Sets both bars from the text's largest scroll position and the pane's present one. EndIsLaidOut
// is called for its effect alone: it starts the layout steps, or finishes the layout at once when
// no steps can start.
void OMQuireTextViewController::AdjustScrollers()
{
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    // Until the layout reaches the end, the extents stand as the edits
    // moved them; the steps' end sets them again.
    EndIsLaidOut();
    mAdjusting = true;
    const OVGenericPoint<int> largest = text ? text->GetScrollMax() : OVGenericPoint<int>();
    const OVGenericPoint<int> current = GetDisplayPane()->GetScrollPosition();
    const int height = mTextView->height();
    const int width = mTextView->width();
    if (largest.mY <= 0) {
        ClearScroller(*mVerticalScroller);
    } else {
        // The document's height is the largest scroll position plus the view. With a view of 600,
        // a largest position of 1800 and a current one of 900, the value is 0.5 and the knob takes
        // 600 / 2400 = 0.25 of the bar.
        SetScroller(*mVerticalScroller, static_cast<double>(current.mY) / largest.mY,
                    static_cast<double>(height) / (largest.mY + height));
    }
    if (largest.mX <= 0) {
        ClearScroller(*mHorizontalScroller);
    } else {
        SetScroller(*mHorizontalScroller,
                    static_cast<float>(current.mX) / static_cast<float>(largest.mX),
                    static_cast<double>(width) / (largest.mX + width));
    }
    mAdjusting = false;
}

// A knob move goes to a fraction of the whole document; the other parts scroll by a line or page
// verb. The value counts for the knob only, as the verbs work from the present position.
void OMQuireTextViewController::ScrollAction(bool vertical, ScrollerPart part, double value)
{
    OMQuireTextPP* pane = GetDisplayPane();
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    if (!text)
        return;
    pane->Resync();
    if (part == ScrollerPart::kKnob) {
        // The knob's fraction of the whole, laid out to its end.
        text->GetPageCount(true);
        pane->GetDocumentScrollPosition();
        const OVGenericPoint<int> largest = text->GetScrollMax();
        // With a largest position of 1800, a knob at 0.5 asks for 900.
        const int position = static_cast<int>((vertical ? largest.mY : largest.mX) * value);
        pane->ScrollToCoordinate(vertical, position);
        // The pane takes back the position the text really reached, which need not be the one
        // asked for.
        pane->SetScrollPosition(text->GetScrollPosition());
        ScriptDidScroll();
        // The knob's page shows while it is dragged.
        UpdatePageString();
        return;
    }
    // An action with no verb scrolls nothing, but the bar is still set back to the pane's true
    // position below.
    const int verb = ScrollVerbOf(part);
    if (verb != 0)
        pane->ScrollAlongAxis(verb, vertical);
    AdjustScrollers();
}

// The bars follow at once, while the page label waits for the event loop, since finding it costs
// more and several scrolls may come together.
void OMQuireTextViewController::ScriptDidScroll()
{
    AdjustScrollers();
    SchedulePageString();
}

// ---- Placards ----

void OMQuireTextViewController::InitializeZoomPopup()
{
    mZoomPopup->setFont(PlacardFont());
    mZoomPopup->clear();
    int tag = kFirstZoomTag;
    for (const char* title : kZoomTitles)
        mZoomPopup->addItem(QString::fromLatin1(title), tag++);
    // Qt sends activated only for a choice by the user, so the setCurrentIndex in
    // UpdateZoomSelection does not come back here as a zoom change.
    connect(mZoomPopup, &QComboBox::activated, this, [this](int index) {
        ChangeZoomLevel(QStringToStdString(mZoomPopup->itemText(index)));
    });
    UpdateZoomSelection();
}

void OMQuireTextViewController::UpdateZoomSelection()
{
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    if (!text)
        return;
    const QString title = QString::number(ScaleToPercent(text->GetScale())) + QLatin1Char('%');
    const int index = mZoomPopup->findText(title);
    // A scale that is not in the list leaves the popup on its earlier title.
    if (index >= 0)
        mZoomPopup->setCurrentIndex(index);
}

void OMQuireTextViewController::ChangeZoomLevel(const std::string& title)
{
    PostUsageEvent("Zoom " + title);
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    if (!text)
        return;
    // atoi stops at the percent sign, so "125%" gives 125.
    const int scale = PercentToScale(std::atoi(title.c_str()));
    ActivatePane();
    OMQuireTextPP* pane = GetDisplayPane();
    // The pane is passed by the address of its OVDisplayPane part, the same form in which Notify
    // compares senders.
    OVScalingMenuCommand command(
        text.get(), static_cast<const void*>(static_cast<OVDisplayPane*>(pane)), scale);
    command.Execute();
    UpdateZoomSelection();
    ScriptDidScroll();
    UpdatePageString();
}

void OMQuireTextViewController::InitializePageButton()
{
    mPageButton->setFont(PlacardFont());
    mPageButton->setFlat(true);
    // Without an installed dialog shower a click does nothing.
    connect(mPageButton, &QPushButton::clicked, this, [this] { PerformGotoPageCommand(); });
    UpdatePageString();
}

void OMQuireTextViewController::PerformGotoPageCommand()
{
    if (InstalledFindDialogShower())
        InstalledFindDialogShower()(kGoToPageMode);
}

// Gives the offset whose page the button names: the selection's start while any part of the
// selection shows in the view, else the text's own focus offset. So a reader who scrolls away from
// the caret sees the page scrolled to.
std::int32_t OMQuireTextViewController::FocusOffsetOf(OVQuireText& text)
{
    // While the text is locked its layout may be half changed (a display
    // mode switching): no point is looked up in it.
    if (text.IsLocked())
        return text.GetRange(OVSelectionRangeSpec()).mStart;
    // Whether the selection shows is asked of its lines' places, a search
    // through laid-out lines; the offsets at the view's corners would
    // measure the text under them on every key.
    const OVGenericRange<int> selection = text.GetSelection();
    const OVGenericRect<int> view = text.GetViewBounds();
    // Gives no rectangle for an offset not laid out yet, so asking never sets off a layout; the
    // caller then falls back to the focus offset.
    const auto shownLine = [&text](std::int32_t offset, OVGenericRect<int>& line) {
        if (!text.IsLaidOut(OVGenericRange<int>(offset, offset)))
            return false;
        line = text.GetLineRect(true, true, OVTextPosition(offset));
        return true;
    };
    OVGenericRect<int> first;
    if (selection.mStart >= 0 && selection.mEnd >= selection.mStart && view.mHeight > 0 &&
        shownLine(selection.mStart, first)) {
        // With a view from 1000 to 1600, a first line at 1600 is just below it and does not show,
        // while one at 990 with a height of 12 ends at 1002 and does.
        if (first.mY >= view.mY + view.mHeight)
            return text.GetFocusOffset();
        if (first.mY + first.mHeight > view.mY)
            return selection.mStart;
        // Begun above the view: shown if it ends in the view or below it.
        OVGenericRect<int> last;
        // A selection from above the view to below it passes this test as well, though neither of
        // its ends shows. A bare caret above the view fails at once.
        if (selection.mEnd > selection.mStart && shownLine(selection.mEnd, last) &&
            last.mY + last.mHeight > view.mY)
            return selection.mStart;
    }
    return text.GetFocusOffset();
}

void OMQuireTextViewController::UpdatePageString()
{
    // Cleared first, so a direct call also settles an update still in the queue, whose call then
    // finds nothing to do.
    mPageStringPending = false;
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    auto* paged = dynamic_cast<OVMultiPageText*>(text.get());
    if (paged == nullptr || window() == nullptr)
        return;
    std::string title;
    if (paged->IsPageView()) {
        std::int32_t position = 0;
        // In the active window the shared text's selection is taken as this pane's; in any other
        // window only the pane's own copy is reliable.
        if (window()->isActiveWindow()) {
            position = FocusOffsetOf(*paged);
        } else {
            // The pane's own selection: the shared text's belongs to the
            // pane that last drew.
            const OVGenericRange<int>& cached = GetDisplayPane()->GetSelection();
            // A cached range that ends before it starts holds no position, and offset 1 stands in
            // for it.
            position = cached.mEnd < cached.mStart ? 1 : cached.mStart;
        }
        const std::string label = paged->GetPageLabel(OVTextPosition(position), true);
        if (EndIsLaidOut()) {
            mShownPageCount = paged->GetPageCount(true);
            // A page count of 0 would give the index -1, so the first page's label is asked for
            // instead.
            mShownLastLabel = paged->GetPageLabelForIndex(std::max(mShownPageCount - 1, 0), true);
        } else if (mShownPageCount < 0) {
            // No count of this text shown yet: the pages laid out so far
            // are not its count, so the button says it is still counting.
            mShownLastLabel = kStillCountingLabel;
        } else {
            // The layout reaches the focus, never a wrong page for it.
            const std::int32_t page = paged->GetPageOfOffset(OVTextPosition(position), true);
            // While the layout runs, the last count shown is kept and only raised. With 12 pages
            // shown and the focus at index 12, the count becomes 13 and the focus page's label is
            // also the last, so the button never names a page beyond its end.
            if (page >= mShownPageCount) {
                mShownPageCount = page + 1;
                mShownLastLabel = label;
            }
        }
        const std::string& last = mShownLastLabel;
        const std::string separator = OVString(kAdditionalPageIndicatorTextStr).mString;
        char buffer[512];
        // snprintf cuts a longer title to 511 characters and still ends it with a null.
        std::snprintf(buffer, sizeof buffer, "%s%s%s", label.c_str(), separator.c_str(),
                      last.c_str());
        title = buffer;
    } else {
        // Outside page view there are no pages to name, so a fixed text takes their place.
        title = OVString(OVXMLStringKey(kNoPagesKey)).mString;
    }
    mPageButton->setText(StdStringToQString(title));
}

void OMQuireTextViewController::UpdatePlacards()
{
    UpdateZoomSelection();
    UpdatePageString();
}

// ---- Layout to the end ----

bool OMQuireTextViewController::IsLayoutPending() const
{
    return mLayoutSteps->IsPending();
}

bool OMQuireTextViewController::StepLayout()
{
    return mLayoutSteps->Step();
}

// Tells whether page count and scroll extents are final, and starts the work when they are not.
// False means that steps are under way and LayoutStepsEnded will refresh the controls; true means
// that the caller may use the values now. Having no text counts as finished.
bool OMQuireTextViewController::EndIsLaidOut()
{
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    if (!text)
        return true;
    if (mLayoutSteps->IsPending())
        return false;
    // Steps that ended with blocks no build changes start no others.
    if (mShowingLayoutEnd || OVLayoutSteps::IsLaidOut(*text))
        return true;
    if (mLayoutSteps->Start(text))
        return false;
    // No steps could be started, so the layout is done here in one go and the answer is true after
    // all.
    text->GetPageCount(true);
    return true;
}

void OMQuireTextViewController::LayoutStepsEnded()
{
    // While this is set, EndIsLaidOut answers true for the two updates below. Otherwise a text
    // that the steps could not finish would start them again, and their end would lead back here
    // without stopping.
    mShowingLayoutEnd = true;
    UpdatePageString();
    AdjustScrollers();
    mShowingLayoutEnd = false;
}

// ---- Notifications ----

void OMQuireTextViewController::AddNotifications()
{
    // Without a notification centre the pane still works, but hears of no outside changes.
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    if (!centre)
        return;
    centre->AddObserver(this, kAppearanceChangedNotification);
    centre->AddObserver(this, kSelectionChangedNotification);
}

void OMQuireTextViewController::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    // Senders are compared as bare addresses. A base class part can lie at another address than
    // the whole object, so the pane and the text are first converted to the base types used for
    // the comparison.
    const void* pane = static_cast<const void*>(static_cast<OVDisplayPane*>(GetDisplayPane()));
    if (name == kAppearanceChangedNotification) {
        const std::shared_ptr<OVQuireText> text = GetQuireText();
        const void* subject =
            text ? static_cast<const void*>(static_cast<OVTextInterface*>(text.get())) : nullptr;
        // A scale change may be announced by the text or by this pane, and either one refreshes
        // the popup.
        if (notification.mSender == subject || notification.mSender == pane)
            UpdateZoomSelection();
    } else if (name == kSelectionChangedNotification) {
        // Several panes can show one text; another pane's selection does not move this page label.
        if (notification.mSender == pane)
            SelectionChanged();
    }
}

void OMQuireTextViewController::SelectionChanged()
{
    SchedulePageString();
}

void OMQuireTextViewController::SchedulePageString()
{
    // A key moves the selection several times and may scroll after: the
    // page button shows where the key leaves it, once, when the key is done.
    if (mPageStringPending)
        return;
    mPageStringPending = true;
    // The call waits in the event queue until the present event is done. With this object as its
    // context, Qt drops the call if the pane is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (mPageStringPending)
                UpdatePageString();
        },
        Qt::QueuedConnection);
}

void OMQuireTextViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OMQuireTextPP* pane = GetDisplayPane();
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    // Only the focused pane writes its scroll position and selection into the text, so resizing
    // another pane of the same text does not replace them. Both are set before the pane syncs its
    // scroll position.
    if (text && pane->IsFocused()) {
        text->SetScrollPosition(pane->GetScrollPosition());
        text->SetSelectionRange(OVRangeSpec(pane->GetSelection()), false);
        pane->SyncScrollPosition();
    }
    AdjustScrollers();
}

// ---- Commands ----

bool OMQuireTextViewController::RespondsToAction(const std::string& action) const
{
    return CommandOfAction(action) != 0 || action == kFactoryCommandAction ||
           action == kToggleRulerAction;
}

bool OMQuireTextViewController::PerformAction(const std::string& action, QAction* item)
{
    // The command's ID travels in the menu item's data, so without an item there is nothing to run
    // and the action counts as not handled.
    if (action == kFactoryCommandAction)
        return item != nullptr && ExecuteCommand(item->data().toInt());
    if (action == kToggleRulerAction) {
        ToggleRuler();
        return true;
    }
    const int command = CommandOfAction(action);
    if (command == 0)
        return false;
    const bool handled = ExecuteCommand(command);
    // Select All changes the highlight over the whole text, so the whole pane is redrawn, whether
    // or not the command was handled.
    if (command == OVTextPaneCommandFactory::kSelectAll)
        GetDisplayPane()->Invalidate();
    return handled;
}

bool OMQuireTextViewController::ExecuteCommand(int commandId)
{
    // The pane is activated before the command runs, so the command meets a focused pane even when
    // it was chosen from a menu or a placard.
    ActivatePane();
    return GetDisplayPane()->ExecuteCommand(commandId);
}

// Answers true once someone has set the command's state. The ruler and zoom tags are settled here,
// the display pane is asked about the rest, and the display modes are judged below only when the
// pane does not claim them.
bool OMQuireTextViewController::UpdateCommand(OVCommandUIObject& command)
{
    const int tag = command.GetTag();
    if (tag == kToggleRulerCommand) {
        command.SetEnabled(true);
        command.SetChecked(IsRulerShown());
        return true;
    }
    if (tag >= kFirstZoomTag && tag <= kLastZoomTag) {
        const std::shared_ptr<OVQuireText> text = GetQuireText();
        // This command is made only to set the menu item's state and is never executed, so it
        // names no pane.
        OVScalingMenuCommand zoom(text.get(), nullptr, ZoomCommandToScale(tag));
        return zoom.UpdateUI(command);
    }
    if (GetDisplayPane()->UpdateCommand(command))
        return true;
    // Page, Speed and Normal View are a script pane's display modes: in a
    // text document's window nothing would carry them out.
    if (tag == kSpeedViewCommand || tag == kPageViewCommand || tag == kNormalViewCommand) {
        const bool script = std::dynamic_pointer_cast<OVSPText>(GetQuireText()) != nullptr;
        // Page and Normal View need a script text; Speed View also needs one that is not secure.
        command.SetEnabled(script && (tag != kSpeedViewCommand || !IsTextSecure()));
        return true;
    }
    return false;
}
