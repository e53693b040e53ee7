/*
 * Passes a command's state to a Qt menu action, except for the enabled state, which goes to the
 * caller's flag. A QPointer holds the action and turns null when the action is destroyed, so each
 * use tests it first.
 */
#include "OMMenuCommandUIObject.h"

#include "OMStringConversion.h"

#include <QAction>

#include <algorithm>

OMMenuCommandUIObject::OMMenuCommandUIObject(QAction* item, bool* enabled)
    : mItem(item), mEnabled(enabled)
{}

void OMMenuCommandUIObject::SetText(const std::string& text)
{
    if (!mItem)
        return;
    std::string title = text;
    title.erase(std::remove(title.begin(), title.end(), '&'), title.end());
    // No "&" is left for Qt to read as a mnemonic marker.
    mItem->setText(StdStringToQString(title));
}

std::string OMMenuCommandUIObject::GetText() const
{
    return mItem ? QStringToStdString(mItem->text()) : std::string();
}

void OMMenuCommandUIObject::SetEnabled(bool enabled)
{
    if (mEnabled)
        *mEnabled = enabled;
}

void OMMenuCommandUIObject::SetChecked(bool checked)
{
    if (!mItem)
        return;
    // Qt shows a check only on a checkable action; unchecking leaves that property as it is.
    if (checked)
        mItem->setCheckable(true);
    mItem->setChecked(checked);
}

void OMMenuCommandUIObject::SetMarked(bool marked)
{
    SetChecked(marked);
}

int OMMenuCommandUIObject::GetTag() const
{
    return mItem ? mItem->data().toInt() : 0;
}
