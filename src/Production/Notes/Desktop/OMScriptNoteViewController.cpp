/*
 * Keeps the wrap rectangle of a note's text in step with the width of its view, once at
 * construction and again after each resize.
 */
#include "OMScriptNoteViewController.h"

#include "OMQuireTextView.h"
#include "OVQuireText.h"

#include <QResizeEvent>

#include <algorithm>

OMScriptNoteViewController::OMScriptNoteViewController(const std::shared_ptr<OVQuireText>& text,
                                                       QWidget* parent)
    : OMQuireTextViewController(text, parent)
{
    FitTextToView();
}

OMScriptNoteViewController::~OMScriptNoteViewController() = default;

void OMScriptNoteViewController::FitTextToView()
{
    const std::shared_ptr<OVQuireText> text = GetQuireText();
    const OMQuireTextView* view = GetQuireTextView();
    if (!text || !view)
        return;
    // A view 300 wide leaves 292 for the text; below 12 the width stays at 4, so it never reaches
    // zero or less.
    const int width = std::max(view->width() - 2 * kTextInset, kTextInset);
    text->SetWrapRect(OVGenericRect<int>(kTextInset, kTextInset, width, kTextAreaHeight));
    text->Invalidate();
}

void OMScriptNoteViewController::resizeEvent(QResizeEvent* event)
{
    OMQuireTextViewController::resizeEvent(event);
    FitTextToView();
}
