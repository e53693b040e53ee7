/*
 * Turns mouse presses in the result text into calls on the window. Both handlers let the base view
 * run first, because AfterPress reads the selection and click count that the base leaves behind.
 * One click fills the edit field; two also set the replacement word and start a lookup.
 */
#include "OMThesaurusQuireText.h"

#include "OMThesaurusDialogController.h"
#include "OMThesaurusQuireTextPP.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "ThesaurusResultText.h"

#include <QMouseEvent>

OMThesaurusQuireText::OMThesaurusQuireText(OMThesaurusDialogController& window, QWidget* parent)
    : OMQuireTextView(
          [](OMQuireTextView& view) { return std::make_unique<OMThesaurusQuireTextPP>(&view); },
          parent),
      mWindow(window)
{}

OMThesaurusQuireText::~OMThesaurusQuireText() = default;

std::string OMThesaurusQuireText::SelectWordOnMouseDown()
{
    OVQuireText* text = GetDisplayPane().GetQuireText();
    return text ? ThesaurusItemAtSelection(*text) : std::string();
}

void OMThesaurusQuireText::mousePressEvent(QMouseEvent* event)
{
    OMQuireTextView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        AfterPress();
}

void OMThesaurusQuireText::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The event that follows a press already handled is no click of its own.
    const bool handled = IsCountedPress(*event);
    OMQuireTextView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && !handled)
        AfterPress();
}

void OMThesaurusQuireText::AfterPress()
{
    OVQuireText* text = GetDisplayPane().GetQuireText();
    if (!text)
        return;
    const OVGenericRange<int> selection = text->GetRange(OVSelectionRangeSpec());
    // A bare caret has equal ends and so counts as empty.
    const bool empty = selection.mStart >= selection.mEnd;
    switch (GetClickCount()) {
    case 1:
        // A drag that selected keeps its selection.
        if (!empty)
            return;
        mWindow.SetSuggestWord(SelectWordOnMouseDown());
        mWindow.ChangeFirstResponder();
        return;
    case 2: {
        if (empty)
            return;
        // The word is copied out before LookUp, which makes the window rewrite the very text this
        // selection points into.
        const std::string word = text->GetText(OVRangeSpec(selection), false, true);
        mWindow.SetSuggestWord(word);
        mWindow.SetReplaceWord(word);
        mWindow.LookUp();
        return;
    }
    // A third or later click in a row changes nothing in the window, so a triple click has the
    // effect of its first two presses.
    default:
        return;
    }
}
