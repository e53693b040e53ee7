/*
 * Connects a card's summary editor to the cell that owns it. Taking the focus tells the cell that
 * editing began, typing marks the document modified, and losing the focus tells the cell that
 * editing ended, which is its moment to commit. Tab keys, modified clicks and wheel turns are
 * diverted before the text editor can use them for itself.
 */
#include "OMIndexSummaryTextView.h"

#include "OMChain.h"
#include "OMIndexCardCellView.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OVScenePane.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>

namespace {

void SetSummaryBackground(QTextEdit& view, bool drawn)
{
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, drawn ? QColor(Qt::white) : QColor(Qt::transparent));
    view.setPalette(palette);
}

} // namespace

OMIndexSummaryTextView::OMIndexSummaryTextView(OMIndexCardCellView* parentCell)
    : QTextEdit(parentCell), mParentCell(parentCell)
{
    // Edit > Undo and Redo are the script's steps, the commits included.
    setProperty(kDocumentUndoProperty, true);
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetSummaryBackground(*this, false);
    // textChanged also fires when code fills the field, so the focus test keeps loading a scene
    // from marking the document modified.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (hasFocus())
            mParentCell->SetDocumentModified();
    });
}

bool OMIndexSummaryTextView::event(QEvent* event)
{
    // Tab is caught here because the base class would insert it as text or move the focus in its
    // own order.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0)) {
            // Back to this card's heading.
            mParentCell->GetHeadingField()->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            mParentCell->TabPressed();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void OMIndexSummaryTextView::focusInEvent(QFocusEvent* event)
{
    // Returning before the base class sees the focus means SummaryEditBegan is not called for
    // script text.
    if (mParentCell->GetDisplayMode() == OVScenePane::kScriptCardsMode) {
        clearFocus();
        return;
    }
    QTextEdit::focusInEvent(event);
    SetSummaryBackground(*this, true);
    mParentCell->SummaryEditBegan();
}

void OMIndexSummaryTextView::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // A popup such as the context menu takes the focus only for a while, so the edit stays open.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    SetSummaryBackground(*this, false);
    // Back at the start, a long summary shows its first lines again and keeps no selection.
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
    mParentCell->SummaryEditEnded();
}

void OMIndexSummaryTextView::mousePressEvent(QMouseEvent* event)
{
    // Clicks with a selection modifier are left to the parent widgets instead of moving the caret.
    if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0) {
        event->ignore();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void OMIndexSummaryTextView::wheelEvent(QWheelEvent* event)
{
    // Only the summary being edited scrolls itself; otherwise the wheel
    // scrolls the cards.
    if (hasFocus()) {
        QTextEdit::wheelEvent(event);
        return;
    }
    event->ignore();
}
