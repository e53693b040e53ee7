#include "OMIndexSceneHeadingTextField.h"

#include "OMChain.h"
#include "OMIndexCardCellView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The heading draws its background only while it is edited.
void SetHeadingBackground(QLineEdit& field, bool drawn)
{
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, drawn ? QColor(Qt::white) : QColor(Qt::transparent));
    field.setPalette(palette);
}

} // namespace

OMIndexSceneHeadingTextField::OMIndexSceneHeadingTextField(OMIndexCardCellView* parentCell)
    : QLineEdit(parentCell), mParentCell(parentCell)
{
    // Edit > Undo and Redo are the script's steps, the commits included.
    setProperty(kDocumentUndoProperty, true);
    setFrame(false);
    SetHeadingBackground(*this, false);
    connect(this, &QLineEdit::textEdited, this, [this] { UpperCaseTyped(); });
    connect(this, &QLineEdit::returnPressed, this, [this] { mParentCell->CommitHeading(); });
}

bool OMIndexSceneHeadingTextField::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0)) {
            mParentCell->BacktabPressed();
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            mParentCell->TabPressed();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void OMIndexSceneHeadingTextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    SetHeadingBackground(*this, true);
    mParentCell->HeadingEditBegan();
}

void OMIndexSceneHeadingTextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    SetHeadingBackground(*this, false);
    // A menu opening takes the focus only for a while: the edit goes on.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    mParentCell->HeadingEditEnded();
}

void OMIndexSceneHeadingTextField::mousePressEvent(QMouseEvent* event)
{
    // A click with a modifier is the grid's (it extends or toggles the
    // selection).
    if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0) {
        event->ignore();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void OMIndexSceneHeadingTextField::UpperCaseTyped()
{
    const QString upper = text().toUpper();
    if (upper == text())
        return;
    const int caret = cursorPosition();
    const bool selected = hasSelectedText();
    const int start = selectionStart();
    const int length = selectedText().length();
    setText(upper);
    if (selected)
        setSelection(start, length);
    else
        setCursorPosition(caret);
    mParentCell->SetDocumentModified();
}
