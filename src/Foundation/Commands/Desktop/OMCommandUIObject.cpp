/*
 * Applies a command's state to a QAction and reads it back, translating between plain titles and
 * Qt's mnemonic markers. The action is held by a QPointer, which turns null when the action is
 * deleted, so it is checked before each use.
 */
#include "OMCommandUIObject.h"

#include "OMStringConversion.h"

#include <QAction>

OMCommandUIObject::OMCommandUIObject(QAction* action) : mAction(action) {}

std::string OMCommandUIObject::RemoveMnemonics(const std::string& title)
{
    std::string result;
    result.reserve(title.size());
    // True just after a dropped "&", so that the next one is kept: "Cut && &Paste" gives "Cut &
    // Paste".
    bool removedOne = false;
    for (char c : title) {
        if (c == '&' && !removedOne) {
            removedOne = true;
            continue;
        }
        removedOne = false;
        result += c;
    }
    return result;
}

void OMCommandUIObject::SetText(const std::string& text)
{
    if (!mAction)
        return;
    // Qt reads a single "&" as a mnemonic marker too, so the remaining ones
    // are doubled to show as they stand.
    QString title = StdStringToQString(RemoveMnemonics(text));
    title.replace(QLatin1Char('&'), QLatin1String("&&"));
    mAction->setText(title);
}

std::string OMCommandUIObject::GetText() const
{
    if (!mAction)
        return std::string();
    // Also undoes the doubling done by SetText.
    return RemoveMnemonics(QStringToStdString(mAction->text()));
}

void OMCommandUIObject::SetEnabled(bool enabled)
{
    if (mAction)
        mAction->setEnabled(enabled);
}

void OMCommandUIObject::SetChecked(bool checked)
{
    if (!mAction)
        return;
    // An action shows a check only while it is checkable; clearing the check leaves that property
    // alone.
    if (checked)
        mAction->setCheckable(true);
    mAction->setChecked(checked);
}

void OMCommandUIObject::SetMarked(bool marked)
{
    SetChecked(marked);
}

int OMCommandUIObject::GetTag() const
{
    // Data that holds no number gives 0, as a missing action does.
    return mAction ? mAction->data().toInt() : 0;
}

bool OMCommandUIObject::HasAction() const
{
    return !mAction.isNull();
}
