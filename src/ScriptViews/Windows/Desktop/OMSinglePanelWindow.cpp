/*
 * Answers a document window's questions about its text by passing them to the one pane it owns.
 * SetPanel hands the pane over, and until then the queries give null or false and ShowRuler does
 * nothing. The pane lives until another replaces it or the window is destroyed.
 */
#include "OMSinglePanelWindow.h"

#include "OMDocument.h"
#include "OMQuireTextPP.h"
#include "OMTextView.h"
#include "OVMultiPageText.h"
#include "OVSelectionRangeSpec.h"

OMSinglePanelWindow::OMSinglePanelWindow(QWidget* controller, OMDocument* document)
    : OMDocumentWindow(controller, document)
{}

OMSinglePanelWindow::~OMSinglePanelWindow()
{
    delete mTextView;
}

void OMSinglePanelWindow::SetPanel(OMTextView* textView)
{
    // Handing over the pane already held must change nothing: going on would delete it and then
    // keep the dangling pointer.
    if (textView == mTextView)
        return;
    delete mTextView;
    mTextView = textView;
}

OVDisplayPane* OMSinglePanelWindow::GetDisplayPane()
{
    return mTextView ? mTextView->GetDisplayPane() : nullptr;
}

OVTextDisplay* OMSinglePanelWindow::GetTextDisplay()
{
    return mTextView ? mTextView->GetTextPane() : nullptr;
}

OMView* OMSinglePanelWindow::GetTextView()
{
    return mTextView;
}

OVMultiPageText* OMSinglePanelWindow::GetMultiPageText()
{
    return mTextView ? mTextView->GetMultiPageText() : nullptr;
}

std::shared_ptr<OVMultiPageText> OMSinglePanelWindow::GetQuireText()
{
    return mTextView ? mTextView->GetQuireText() : nullptr;
}

bool OMSinglePanelWindow::IsRichTextWindow() const
{
    return mTextView && mTextView->IsRichTextView();
}

OVRuler* OMSinglePanelWindow::GetRuler()
{
    return mTextView ? mTextView->GetRuler() : nullptr;
}

void OMSinglePanelWindow::ShowRuler(bool show)
{
    if (mTextView)
        mTextView->ShowRuler(show);
}

void OMSinglePanelWindow::RestoreSelection()
{
    // A display comes only from a pane, so past the null test mTextView is known to be set and can
    // be activated below, even when the display has no text interface.
    OVTextDisplay* display = GetTextDisplay();
    if (!display)
        return;
    // The pane shows the document's text.
    if (OVTextInterface* text = display->GetTextInterface()) {
        // Read before the display draws: it would first give the text its
        // own remembered selection.
        const OVGenericRange<int> selection = text->GetRange(OVSelectionRangeSpec());
        display->SetSelection(OVRangeSpec(selection), true);
    }
    mTextView->Activate();
}
