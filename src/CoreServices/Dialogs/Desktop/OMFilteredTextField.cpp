/*
 * Cuts each user edit down to the allowed characters, rewriting the text only when something has
 * to go.
 */
#include "OMFilteredTextField.h"

OMFilteredTextField::OMFilteredTextField(QWidget* parent) : QLineEdit(parent)
{
    // textEdited comes from user edits and not from setText, so the rewrite in TextDidChange does
    // not call it again.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { TextDidChange(text); });
}

OMFilteredTextField::~OMFilteredTextField() = default;

void OMFilteredTextField::SetCharacterSet(const QString& characters)
{
    mCharacterSet = characters;
}

QString OMFilteredTextField::DecimalDigits()
{
    return QStringLiteral("0123456789");
}

void OMFilteredTextField::TextDidChange(const QString& text)
{
    if (mCharacterSet.isEmpty())
        return;
    QString kept;
    kept.reserve(text.size());
    const qsizetype caret = cursorPosition();
    qsizetype keptBeforeCaret = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!mCharacterSet.contains(text[i]))
            continue;
        kept += text[i];
        // With digits allowed, "1a2" and the caret after the 'a' (2), only the '1' counts: the
        // text becomes "12" with the caret at 1.
        if (i < caret)
            ++keptBeforeCaret;
    }
    if (kept == text)
        return;
    setText(kept);
    // The caret stays after what the user just typed, not at the end.
    setCursorPosition(static_cast<int>(keptBeforeCaret));
}
