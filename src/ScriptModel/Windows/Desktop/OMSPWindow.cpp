/*
 * Binds a script document to its widget and split view, and answers which pane, display and text
 * are current. The constructor makes the widget, the spell manager and the split view in that
 * order, and the destructor breaks the links between them before the objects go. A stored layout
 * is tried first and gives way to the default one when it is invalid or cannot be applied. The
 * pointer lookups start from the document or the split view and give null when a link on the way
 * is absent or of another class.
 */
#include "OMSPWindow.h"

#include "OMQuireTextPP.h"
#include "OMSPDocument.h"
#include "OMSPSplitView.h"
#include "OMScriptView.h"
#include "OMScriptWindowController.h"
#include "OMSplitView.h"
#include "OMTextView.h"
#include "OVIgnoreUncapInParentheticals.h"
#include "OVQuireTextSpellMgr.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSelectionRangeSpec.h"
#include "OVSplitViewCommandFactory.h"
#include "OVTextDisplay.h"
#include "SplitViewLayout.h"
#include "TemplateTextColors.h"

#include <QLayout>

namespace {

OVTextDisplay* TextDisplayOf(OVView* view)
{
    // A null view passes through the cast as null, so callers may hand over GetPane() unchecked.
    auto* textView = dynamic_cast<OMTextView*>(view);
    return textView ? dynamic_cast<OVTextDisplay*>(textView->GetDisplayPane()) : nullptr;
}

} // namespace

// The base is built first, so GetController() can already return the widget made here; mController
// then owns it, and the cast holds because that widget is an OMScriptWindowController.
OMSPWindow::OMSPWindow(OMSPDocument* document)
    : OMDocumentWindow(new OMScriptWindowController(document), document),
      mController(static_cast<OMScriptWindowController*>(GetController()))
{
    mController->SetDocumentWindow(this);
    mController->resize(900, 760);
    InstallSpellManager();
    mSplitView = std::make_unique<OMSplitView>(mController->GetSplitView());
    SetSplitView(mSplitView.get());
    mSplitView->SetOwnerWindow(this);
    mSplitStateView.SetSplitView(mSplitView.get());
}

OMSPWindow::~OMSPWindow()
{
    // The state view and the base were given plain pointers to the split view, so both are cleared
    // before it is deleted.
    mSplitStateView.SetSplitView(nullptr);
    SetSplitView(nullptr);
    // The panes go while the widget that holds them is still there.
    mSplitView.reset();
    // mController is declared before the other members and so is destroyed after them; without its
    // back pointer the widget cannot reach a window that is already going.
    mController->SetDocumentWindow(nullptr);
}

void OMSPWindow::InstallSpellManager()
{
    // The constructor calls this, so the virtual GetSPDocument() resolves to this class's version
    // at that point, even for a subclass.
    OVSPDocument* document = GetSPDocument();
    OVSPText* text = GetSPText();
    if (!document || !text)
        return;
    document->SetSpellMgr(
        std::make_shared<OVQuireTextSpellMgr>(text, new OVIgnoreUncapInParentheticals(text)));
}

void OMSPWindow::SetUp()
{
    ApplyDefaultLayout();
}

void OMSPWindow::FinishSetUp()
{
    OVSPDocument* document = GetSPDocument();
    if (document && document->GetSPText())
        ResetTemplateTextColors(*document->GetSPText(), document->IsNewDocument());
    RegisterNotifications();
}

OVDisplayPane* OMSPWindow::GetDisplayPane()
{
    OMView* view = GetTextView();
    return view ? view->GetDisplayPane() : nullptr;
}

OVTextDisplay* OMSPWindow::GetTextDisplay()
{
    if (auto* display = dynamic_cast<OVTextDisplay*>(GetDisplayPane()))
        return display;
    if (OVTextDisplay* display = TextDisplayOf(GetPane(1)))
        return display;
    return TextDisplayOf(GetPane(2));
}

OMView* OMSPWindow::GetTextView()
{
    return mSplitView ? dynamic_cast<OMScriptView*>(mSplitView->GetActivePane()) : nullptr;
}

OVMultiPageText* OMSPWindow::GetMultiPageText()
{
    OVQuireDocument* document = GetQuireDocument();
    return document ? document->GetMultiPageText() : nullptr;
}

std::shared_ptr<OVMultiPageText> OMSPWindow::GetQuireText()
{
    OVQuireDocument* document = GetQuireDocument();
    return document ? document->GetTextPtr() : nullptr;
}

OMSplitView* OMSPWindow::GetSplitView()
{
    return mSplitView.get();
}

OVSPDocument* OMSPWindow::GetSPDocument()
{
    return dynamic_cast<OVSPDocument*>(GetQuireDocument());
}

void OMSPWindow::SetSplitViewState(const OVSplitViewState& state)
{
    ApplySplitViewState(state);
}

void OMSPWindow::ApplySplitViewState(const OVSplitViewState& state)
{
    if (!mSplitView)
        return;
    // Must come before ApplyTo(), which places the stored divider against the size the widget has
    // by then.
    LayOutWhileHidden();
    // A layout whose panes cannot be made here leaves no pane to show.
    if (state.IsValid() && SplitViewLayout::ApplyTo(state, *mSplitView))
        return;
    // The default layout is one script pane.
    mSplitView->SetSplitOrientation(OVSplitView::kUnsplit);
    // Comes after the unsplit, so the default layout starts from one pane even if a failed
    // ApplyTo() had already split the view.
    ApplyDefaultLayout();
    // The panel lock is the writer's choice, whatever became of the layout.
    mSplitView->GetCommandFactory().mLocked = state.mPanelLock;
}

void OMSPWindow::LayOutWhileHidden()
{
    // A window read from a file is laid out before it is shown: without its
    // real size, the splitter would place a stored divider against its
    // default size and move it when shown.
    if (mController->isVisible())
        return;
    // Polishing applies the style first, since fonts and margins from it can change the sizes the
    // layout works out.
    mController->ensurePolished();
    if (QLayout* layout = mController->layout()) {
        // invalidate() drops the cached sizes, so that activate() lays the widgets out now and not
        // at some later event.
        layout->invalidate();
        layout->activate();
    }
}

OVSplitViewState OMSPWindow::GetSplitViewState()
{
    return mSplitView ? SplitViewLayout::Capture(*mSplitView) : OVSplitViewState();
}

OVSplitStateView* OMSPWindow::GetSplitStateView()
{
    // Points at a member, so the result must not be kept beyond the window's life.
    return mSplitView ? &mSplitStateView : nullptr;
}

OVSPText* OMSPWindow::GetSPText()
{
    return dynamic_cast<OVSPText*>(GetMultiPageText());
}

OMView* OMSPWindow::GetPane(int index) const
{
    if (!mSplitView)
        return nullptr;
    // Panes count from 1: 0 or 3 gives null, as does any other number.
    if (index == 1)
        return mSplitView->GetMacFirstPane();
    if (index == 2)
        return mSplitView->GetMacSecondPane();
    return nullptr;
}

OVRangeSpec OMSPWindow::GetSelection()
{
    OVSPText* text = GetSPText();
    // Without a script text the answer is a default-made range, not an error.
    return text ? OVRangeSpec(text->GetRange(OVSelectionRangeSpec())) : OVRangeSpec();
}

OMQuireTextPP* OMSPWindow::GetActiveTextPane() const
{
    // Tests for OMTextView where GetTextView() tests for OMScriptView, so the two can answer
    // differently about the same active pane.
    auto* view = mSplitView ? dynamic_cast<OMTextView*>(mSplitView->GetActivePane()) : nullptr;
    return view ? view->GetTextPane() : nullptr;
}
