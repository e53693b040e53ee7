#include "OMScriptWindowController.h"

#include "OMDocument.h"
#include "OMDocumentWindow.h"
#include "OMModifierKeys.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSPSplitView.h"
#include "OMSplitView.h"
#include "OMStringConversion.h"
#include "OVDisplayPane.h"
#include "OVMultiPageText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVScalingMenuCommand.h"
#include "OVScribefillHandoff.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextPane.h"
#include "OVUsageEvent.h"
#include "OVView.h"
#include "TextZoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The window's size when it first opens, before a stored frame is applied.
constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;

// The zoom steps below actual size, largest first.
constexpr int kSmallerZoomSteps[] = {90, 75};

// The view width that shows the page of the pane's text whole, with the
// gap the page view leaves between pages on either side of it, at the
// text's zoom; 0 for a text without pages. The view centres the page: the
// page's own left offset is that centring, not room it needs.
int PageWidthInView(const OMQuireTextViewController& pane)
{
    const auto* text = dynamic_cast<const OVMultiPageText*>(pane.GetQuireText().get());
    if (text == nullptr)
        return 0;
    const long long gap = std::max(text->GetDocumentInfoValue(), 0);
    const long long width = text->GetPageBounds().mWidth + gap;
    return static_cast<int>((width * text->GetScale() + OVTextInterface::kActualSizeScale - 1) /
                            OVTextInterface::kActualSizeScale);
}

// The text panes in the window, shown or not. The pane widgets have no
// meta-object of their own: findChildren would take any widget for one.
std::vector<OMQuireTextViewController*> TextPanes(const QWidget& window)
{
    std::vector<OMQuireTextViewController*> panes;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* pane = dynamic_cast<OMQuireTextViewController*>(widget))
            panes.push_back(pane);
    return panes;
}

} // namespace

OMScriptWindowController::OMScriptWindowController(OMDocument* document, QWidget* parent)
    : OMQuireWindowController(document, parent), mSplitView(new OMSPSplitView),
      mStatusBar(new QPushButton)
{
    setObjectName("ScriptWindow");
    mSplitView->setObjectName("splitView");
    mStatusBar->setObjectName("statusBar");
    // A caption, not a button to press: it never takes the focus from the
    // panes.
    mStatusBar->setFlat(true);
    mStatusBar->setFocusPolicy(Qt::NoFocus);

    mSplitView->SetDividerConstraint(
        [this](int position) { return ConstrainDividerPosition(position); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSplitView, 1);
    layout->addWidget(mStatusBar, 0);
    resize(kInitialWidth, kInitialHeight);

    // Only input changes the modifiers held and moves the caret, so the
    // caption follows the keys and clicks instead of a timer.
    qApp->installEventFilter(this);
}

OMScriptWindowController::~OMScriptWindowController() = default;

int OMScriptWindowController::ConstrainDividerPosition(int position) const
{
    const int minimum = minimumHeight();
    const int end = mSplitView->orientation() == Qt::Horizontal ? width() : mSplitView->height();
    return std::min(std::max(position, minimum), end - minimum);
}

OVSPDocument* OMScriptWindowController::GetSPDocument() const
{
    OMDocument* document = GetMacDocument();
    return document != nullptr ? dynamic_cast<OVSPDocument*>(document->GetDocument()) : nullptr;
}

std::string OMScriptWindowController::BuildDebugCaption(Qt::KeyboardModifiers modifiers) const
{
    std::string caption = " ";
    OVSPDocument* document = GetSPDocument();
    OVMultiPageText* text = document != nullptr ? document->GetMultiPageText() : nullptr;
    if (text == nullptr)
        return caption;
    const bool command = IsModifierKeyDown(kCommandKeyCode, modifiers);
    const bool option = IsModifierKeyDown(kOptionKeyCode, modifiers);
    if (command && option && IsModifierKeyDown(kShiftKeyCode, modifiers)) {
        caption += std::to_string(text->GetRange(OVSelectionRangeSpec()).mStart);
    } else if (command && option && IsModifierKeyDown(kControlKeyCode, modifiers)) {
        const OVGenericPoint<int> position = text->GetScrollPosition();
        caption += std::to_string(position.mX) + "," + std::to_string(position.mY);
    }
    return caption;
}

std::string OMScriptWindowController::BuildStatusAreaCaption(Qt::KeyboardModifiers modifiers) const
{
    const std::string debug = BuildDebugCaption(modifiers);
    if (debug.size() >= 2)
        return debug;
    std::string caption = " ";
    OVSPDocument* document = GetSPDocument();
    if (document == nullptr)
        return caption;
    const bool shift = IsModifierKeyDown(kShiftKeyCode, modifiers);
    const bool command = IsModifierKeyDown(kCommandKeyCode, modifiers);
    const bool option = IsModifierKeyDown(kOptionKeyCode, modifiers);
    const bool control = IsModifierKeyDown(kControlKeyCode, modifiers);
    if (command)
        caption += document->GetElementShortcutsCaption();
    else if (option && !control)
        caption += document->GetMacroShortcutsCaption(shift, command, option);
    return caption;
}

void OMScriptWindowController::UpdateShortcutTitle(Qt::KeyboardModifiers modifiers)
{
    OVSPDocument* document = GetSPDocument();
    if (document == nullptr)
        return;
    std::string title = BuildStatusAreaCaption(modifiers);
    if (title.size() < 2)
        title = document->GetShortcutTitle();
    const QString caption = StdStringToQString(title);
    if (mStatusBar->text() != caption)
        mStatusBar->setText(caption);
}

bool OMScriptWindowController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        ScheduleShortcutTitle();
        break;
    default:
        break;
    }
    return OMQuireWindowController::eventFilter(watched, event);
}

// After the event has been handled, once for all the events handled
// together: the caret hint is the one where the key or click left the caret.
// Keys held go to the active window only: a window in the background shows
// its caret hint, whatever was held when it lost the keyboard (a Ctrl
// shortcut that opens a dialog has its Ctrl released in the dialog).
void OMScriptWindowController::ScheduleShortcutTitle()
{
    if (mShortcutTitlePending)
        return;
    mShortcutTitlePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mShortcutTitlePending = false;
            UpdateShortcutTitle(isActiveWindow() ? QApplication::queryKeyboardModifiers()
                                                 : Qt::KeyboardModifiers());
        },
        Qt::QueuedConnection);
}

void OMScriptWindowController::closeEvent(QCloseEvent* event)
{
    OMQuireWindowController::closeEvent(event);
    if (!event->isAccepted())
        return;
    qApp->removeEventFilter(this);
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->Dismiss();
}

void OMScriptWindowController::changeEvent(QEvent* event)
{
    OMQuireWindowController::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        ScheduleShortcutTitle();
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    // A window that never takes the keyboard (the completion pop-up) showing
    // over this one leaves its completion open.
    if (QWidget* now = QApplication::activeWindow();
        now != nullptr && now->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    OMDocumentWindow* window = GetMacDocumentWindow();
    OMSplitView* splitView = window != nullptr ? window->GetSplitView() : nullptr;
    OVView* pane = splitView != nullptr ? splitView->GetActivePane() : nullptr;
    OVDisplayPane* displayPane = pane != nullptr ? pane->GetDisplayPane() : nullptr;
    auto* textPane = dynamic_cast<OVTextPane*>(displayPane);
    if (scribefill == nullptr || textPane == nullptr)
        return;
    if (textPane->GetTextInterface() != nullptr)
        scribefill->CompleteSession();
    else
        scribefill->Dismiss();
}

int OMScriptWindowController::WidthMissingForPage() const
{
    int missing = 0;
    for (const OMQuireTextViewController* pane : TextPanes(*this)) {
        if (!pane->isVisible())
            continue;
        const int page = PageWidthInView(*pane);
        if (page > 0)
            missing = std::max(missing, page - pane->GetQuireTextView()->width());
    }
    return missing;
}

void OMScriptWindowController::ZoomPageToFit()
{
    for (OMQuireTextViewController* pane : TextPanes(*this)) {
        const std::shared_ptr<OVQuireText> text = pane->GetQuireText();
        if (!pane->isVisible() || !text || PageWidthInView(*pane) == 0)
            continue;
        const int room = pane->GetQuireTextView()->width();
        const int actual = PageWidthInView(*pane) * OVTextInterface::kActualSizeScale /
                           std::max(text->GetScale(), 1);
        int percent = kSmallerZoomSteps[std::size(kSmallerZoomSteps) - 1];
        for (const int step : kSmallerZoomSteps) {
            if (actual * step / 100 <= room) {
                percent = step;
                break;
            }
        }
        // The zoom commands' own road: the wrap follows the zoom, and a view
        // at the end comes back within the smaller zoom's end instead of
        // staying past it, on a blank sheet.
        OVScalingMenuCommand zoom(
            text.get(),
            static_cast<const void*>(static_cast<OVDisplayPane*>(pane->GetDisplayPane())),
            PercentToScale(percent));
        zoom.Execute();
        pane->UpdateZoomSelection();
        pane->ScriptDidScroll();
    }
}

bool OMScriptWindowController::RespondsToAction(const std::string& action) const
{
    return action == kToggleToolbarAction || OMQuireWindowController::RespondsToAction(action);
}

bool OMScriptWindowController::PerformAction(const std::string& action, QAction* item)
{
    if (action != kToggleToolbarAction)
        return OMQuireWindowController::PerformAction(action, item);
    PostUsageEvent("ShowHide Toolbar");
    QWidget* top = window();
    for (QToolBar* bar : top ? top->findChildren<QToolBar*>() : QList<QToolBar*>())
        bar->setVisible(!bar->isVisible());
    return true;
}
