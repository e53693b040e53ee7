#include "OMOutlineTextField.h"

#include "OMChain.h"
#include "OMOutlineCellView.h"
#include "OVScenePane.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// A row's field draws its background only while it is edited.
void SetOutlineFieldBackground(QLineEdit& field, bool drawn)
{
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, drawn ? QColor(Qt::white) : QColor(Qt::transparent));
    field.setPalette(palette);
}

} // namespace

OMOutlineTextField::OMOutlineTextField(OMOutlineCellView* parentCell, int fieldKind)
    : QLineEdit(parentCell), mParentCell(parentCell), mFieldKind(fieldKind)
{
    // Edit > Undo and Redo are the script's steps, the commits included.
    setProperty(kDocumentUndoProperty, true);
    setFrame(false);
    SetOutlineFieldBackground(*this, false);
    if (fieldKind == OVScenePane::kHeadingField)
        connect(this, &QLineEdit::textEdited, this, [this] { UpperCaseTyped(); });
    else
        connect(this, &QLineEdit::textEdited, this, [this] { mParentCell->SetDocumentModified(); });
    connect(this, &QLineEdit::returnPressed, this,
            [this] { mParentCell->CommitField(mFieldKind); });
}

bool OMOutlineTextField::event(QEvent* event)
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

void OMOutlineTextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    SetOutlineFieldBackground(*this, true);
    mParentCell->FieldEditBegan(mFieldKind);
}

void OMOutlineTextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    SetOutlineFieldBackground(*this, false);
    // A menu opening takes the focus only for a while: the edit goes on.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    mParentCell->FieldEditEnded(mFieldKind);
}

void OMOutlineTextField::mousePressEvent(QMouseEvent* event)
{
    // A click with a modifier, or any but the primary button, is the
    // grid's: it changes the selection or opens the menu.
    if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0 ||
        event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void OMOutlineTextField::UpperCaseTyped()
{
    const QString upper = text().toUpper();
    if (upper != text()) {
        const int caret = cursorPosition();
        const bool selected = hasSelectedText();
        const int start = selectionStart();
        const int length = selectedText().length();
        setText(upper);
        if (selected)
            setSelection(start, length);
        else
            setCursorPosition(caret);
    }
    mParentCell->SetDocumentModified();
}
