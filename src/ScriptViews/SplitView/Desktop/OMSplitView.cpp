/*
 * Owns the one or two panes of a script window and keeps them matched with the widgets in the
 * splitter. SetPanel fills or replaces a pane, SetSplitOrientation adds, turns or closes the
 * second one, and both the split and the turn end in Configure. When one of two panes closes, the
 * survivor becomes the first pane, so a second pane does not stand alone. Commands are made by the
 * factory with this object as their target, and pane changes are announced through the
 * notification center.
 */
#include "OMSplitView.h"

#include "OMSPSplitView.h"
#include "OMView.h"
#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVDisplayPane.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVSplitViewCommandFactory.h"
#include "OVTextDisplay.h"
#include "PaneNotifications.h"
#include "SplitViewNotifications.h"

#include <QWidget>

#include <utility>

namespace {

// What the split view configures itself with; recorded by nothing.
constexpr int kConfigureFlags = 0x840;
// The divider's thickness as the stored layout counts it.
constexpr int kDividerThickness = 7;

// The pane's widget is the splitter's focus widget or holds it.
bool HoldsFocus(OMView* pane, QWidget* focus)
{
    QWidget* view = pane != nullptr ? pane->GetController() : nullptr;
    // isAncestorOf does not count the widget itself, so the pane's own widget is compared
    // separately.
    return view != nullptr && focus != nullptr && (view == focus || view->isAncestorOf(focus));
}

} // namespace

OMSplitView::OMSplitView(OMSPSplitView* splitter) : mSplitter(splitter)
{
    // Deleting a widget takes it out of the splitter and the next one moves to index 0, so index 0
    // is deleted each time.
    if (splitter != nullptr) {
        // What the window was built with is a placeholder: a layout puts
        // its own panes in.
        for (int i = 0; i < 2 && splitter->count() > 0; ++i)
            delete splitter->widget(0);
    }
    OVNotificationCenter::Instance()->AddObserver(this, kPaneDeactivatedNotification);
    if (splitter != nullptr)
        splitter->SetSplitView(this);
}

OMSplitView::~OMSplitView()
{
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->RemoveObserver(this, std::string());
    // The back pointer is cleared only while it still names this object; another split view may
    // have taken the splitter since.
    if (mSplitter != nullptr && mSplitter->GetSplitView() == this)
        mSplitter->SetSplitView(nullptr);
    delete mSecondPane;
    mSecondPane = nullptr;
    delete mFirstPane;
    mFirstPane = nullptr;
}

OVView* OMSplitView::GetFirstPane() const
{
    return mFirstPane;
}

OVView* OMSplitView::GetSecondPane() const
{
    return mSecondPane;
}

OVView* OMSplitView::GetActivePane() const
{
    return GetMacActivePane();
}

OMView* OMSplitView::GetMacActivePane() const
{
    // A pane that is active now wins; a lone first pane counts as active even without the focus.
    // With two panes and the focus in neither, the answer can be null, so callers check it.
    if (mFirstPane != nullptr && mFirstPane->IsActive())
        return mFirstPane;
    if (mSecondPane != nullptr && mSecondPane->IsActive())
        return mSecondPane;
    if (!IsSplit())
        return mFirstPane;
    // Neither pane has the keyboard focus now (the window is in the
    // background): the one that had it last in the window.
    QWidget* focus = mSplitter != nullptr ? mSplitter->window()->focusWidget() : nullptr;
    if (HoldsFocus(mFirstPane, focus))
        return mFirstPane;
    if (HoldsFocus(mSecondPane, focus))
        return mSecondPane;
    return nullptr;
}

bool OMSplitView::ActivatePane(OVView* pane)
{
    // The cast gives null both for a null pane and for a view that is not an OMView.
    auto* macPane = dynamic_cast<OMView*>(pane);
    if (macPane == nullptr)
        return false;
    macPane->Activate();
    OVNotificationCenter::Instance()->Post(kPaneActivatedNotification);
    return true;
}

std::int16_t OMSplitView::GetActivePaneIndex() const
{
    // 1 is also the answer when neither pane is active.
    return mSecondPane != nullptr && mSecondPane->IsActive() ? 2 : 1;
}

bool OMSplitView::SetPanel(std::int16_t which, std::int16_t panelType, std::int32_t displayMode)
{
    // A second pane stands only beside a first one.
    if (which != 1 && (which != 2 || mFirstPane == nullptr))
        return false;
    // A reference to the member itself, so the assignment further down puts the new pane in place.
    OMView*& place = which == 1 ? mFirstPane : mSecondPane;
    OMView* old = place;
    // The same kind of panel is kept and only its display mode changes; false here means that no
    // pane was made, not that the call failed.
    if (old != nullptr && old->GetPanelType() == panelType) {
        old->SetDisplayMode(displayMode);
        return false;
    }
    // Editing ends before the new pane is made. If none can be made, the old pane is still in
    // place and stays there.
    if (old != nullptr)
        old->EndEditing(old);
    OMView* pane = mViewFactory.CreateView(panelType, *this);
    if (pane == nullptr)
        return false;
    pane->SetDisplayMode(displayMode);
    place = pane;

    QWidget* view = pane->GetController();
    QWidget* oldView = old != nullptr ? old->GetController() : nullptr;
    // The slot is looked up while the old widget is still in the splitter.
    const int oldIndex =
        mSplitter != nullptr && oldView != nullptr ? mSplitter->indexOf(oldView) : -1;
    if (mSplitter != nullptr && view != nullptr) {
        // Replacing keeps the slot, so a new first pane stays ahead of the second. Without an old
        // widget the first pane goes to the front and the second to the end.
        if (oldIndex >= 0) {
            view->resize(oldView->size());
            mSplitter->replaceWidget(oldIndex, view);
        } else {
            mSplitter->insertWidget(which == 1 ? 0 : mSplitter->count(), view);
        }
    }
    // The old pane goes only after its widget has been replaced; the null test on it further down
    // reads just the pointer.
    delete old;

    if (mSplitter != nullptr)
        mSplitter->update();
    pane->Activate();
    // A new script pane starts at the text's top. Put where the writer was
    // looking at cards or the outline, it shows the selection left in the
    // script instead.
    if (old != nullptr)
        if (auto* text = dynamic_cast<OVTextDisplay*>(pane->GetDisplayPane()))
            text->ScrollToSelection();
    OVNotificationCenter::Instance()->Post(SplitViewNotifications::kSwitchPanelType,
                                           static_cast<const void*>(pane->GetDisplayPane()));
    return true;
}

std::int16_t OMSplitView::GetSplitOrientation() const
{
    // The answer comes from the splitter as it stands, not from mOrientation: fewer than two
    // widgets means unsplit.
    if (mSplitter == nullptr || mSplitter->count() < 2)
        return kUnsplit;
    return mSplitter->orientation() == Qt::Horizontal ? kSideBySide : kStacked;
}

void OMSplitView::SetSplitOrientation(std::int16_t orientation)
{
    if (orientation < kUnsplit || orientation > kSideBySide)
        return;
    const std::int16_t current = GetSplitOrientation();
    if (orientation == current)
        return;
    if (orientation == kUnsplit) {
        // 3 minus the active index names the other pane: 1 gives 2 and 2 gives 1. With neither
        // active the index is 1, so the second pane closes.
        ClosePaneAt(static_cast<std::int16_t>(3 - GetActivePaneIndex()));
        return;
    }
    if (current != kUnsplit) {
        // Turning a split keeps both panes but passes 0, which puts the divider back at half.
        Configure(orientation, mFirstPane, mSecondPane, 0, kConfigureFlags);
        if (OMView* inactive = GetInactivePane())
            inactive->LayoutChanged();
        return;
    }
    // A second pane is made from the first: without one there is nothing to
    // split.
    if (mFirstPane == nullptr)
        return;
    mFirstPane->PrepareForSplit();
    OMView* second = mViewFactory.CreateView(mFirstPane->GetPanelType(), *this);
    if (second == nullptr)
        return;
    // The second pane gets its place in the splitter first and the first pane's state after that.
    Configure(orientation, mFirstPane, second, 0, kConfigureFlags);
    second->CopyStateFrom(mFirstPane);
    // Configure has already activated the first pane; this call also posts the activation
    // notification.
    ActivatePane(mFirstPane);
}

void OMSplitView::SwapPanes()
{
    if (mFirstPane == nullptr || mSecondPane == nullptr)
        return;
    // Taken before the swap and held as a pointer, so the same pane is active afterwards on its
    // new side.
    OMView* active = GetMacActivePane();
    // Inserting a widget that the splitter already holds moves it, so one call puts the second in
    // front; the pointers are then swapped to match.
    if (mSplitter != nullptr && mSecondPane->GetController() != nullptr)
        mSplitter->insertWidget(0, mSecondPane->GetController());
    std::swap(mFirstPane, mSecondPane);
    if (active != nullptr)
        ActivatePane(active);
}

int OMSplitView::GetFirstPaneExtent() const
{
    return IsSplit() ? mSplitter->GetFirstExtent() : 0;
}

int OMSplitView::GetDividerOffset() const
{
    // An extent of 300 gives 293; unsplit, the extent is 0 and the result is -7.
    return GetFirstPaneExtent() - kDividerThickness;
}

void OMSplitView::SetDividerPosition(std::int16_t position)
{
    // 0 is ignored here, although the splitter itself would take it as half.
    if (position == 0 || !IsSplit())
        return;
    mSplitter->SetDividerPosition(position);
    mDividerPosition = position;
}

void OMSplitView::Notify(const OVNotification& notification)
{
    if (notification.GetName() != kPaneDeactivatedNotification)
        return;
    // repaint draws at once instead of waiting for the event loop.
    for (OMView* pane : {GetMacActivePane(), GetInactivePane()})
        if (pane != nullptr && pane->GetController() != nullptr)
            pane->GetController()->repaint();
}

bool OMSplitView::SplitVertically(OMView* first, OMView* second, int position, int flags)
{
    Configure(kSideBySide, first, second, position, flags);
    return true;
}

bool OMSplitView::SplitHorizontally(OMView* first, OMView* second, int position, int flags)
{
    Configure(kStacked, first, second, position, flags);
    return true;
}

bool OMSplitView::IsBeyondDivider(int coordinate) const
{
    // A stored position of 0 counts as no divider. The divider's own coordinate is already beyond
    // it: at 300, 299 is not and 300 is.
    return mSecondPane != nullptr && mDividerPosition != 0 && coordinate >= mDividerPosition;
}

bool OMSplitView::ClosePane(OMView* pane)
{
    // The last pane is not closed: with no second pane the call succeeds and changes nothing.
    if (mSecondPane == nullptr)
        return true;
    if (pane == mFirstPane) {
        delete mFirstPane;
        // The second pane moves up into the first place, and clearing mSecondPane below leaves it
        // with one owner.
        mFirstPane = mSecondPane;
    } else if (pane == mSecondPane) {
        delete mSecondPane;
    } else {
        // Not a pane of this split view: nothing to close.
        return false;
    }
    mSecondPane = nullptr;
    mOrientation = kUnsplit;
    if (mFirstPane != nullptr && mFirstPane->GetPanelType() == OVView::kScriptPanel)
        mFirstPane->Refresh();
    return true;
}

bool OMSplitView::ClosePaneAt(std::int16_t which)
{
    if (mSecondPane == nullptr)
        return true;
    OMView* pane = which == 1 ? mFirstPane : which == 2 ? mSecondPane : nullptr;
    if (pane == nullptr)
        return false;
    // The widget is hidden before its pane is deleted.
    if (QWidget* view = pane->GetController())
        view->setVisible(false);
    return ClosePane(pane);
}

OMView* OMSplitView::GetInactivePane() const
{
    // When no pane counts as active, this answers the first one.
    return GetMacActivePane() == mFirstPane ? mSecondPane : mFirstPane;
}

bool OMSplitView::UpdateCommand(OVCommandUIObject& item)
{
    // The item's tag is the command id that the factory looks up.
    return GetCommandFactory().CreateCommand(item.GetTag(), this).UpdateUI(item);
}

bool OMSplitView::ExecuteCommand(int commandID)
{
    return GetCommandFactory().CreateCommand(commandID, this).Execute();
}

void OMSplitView::Configure(std::int16_t orientation, OMView* first, OMView* second, int position,
                            int /*flags*/)
{
    // The pane pointers are overwritten without deleting what they held, so a caller that brings
    // other panes must have dealt with the old ones. They are set even when there is no splitter.
    mOrientation = orientation;
    mFirstPane = first;
    mSecondPane = second;
    if (mSplitter == nullptr)
        return;
    mSplitter->setOrientation(orientation == kSideBySide ? Qt::Horizontal : Qt::Vertical);
    // Only the second widget is added here. One that the splitter already holds moves to the end,
    // where it stood, so turning a split keeps the order.
    if (second != nullptr && second->GetController() != nullptr)
        mSplitter->addWidget(second->GetController());
    mSplitter->refresh();
    // The second is activated before the first, so the first pane is the one left active.
    if (second != nullptr)
        second->Activate();
    if (first != nullptr)
        first->Activate();
    // The splitter resolves half and the positions counted from its end
    // when it knows its size: a hidden one does once it shows.
    mSplitter->SetDividerPosition(position);
    // The extent is read back because the position passed in may be 0 or negative, or changed by
    // the constraint.
    mDividerPosition = static_cast<std::int16_t>(mSplitter->GetFirstExtent());
}
