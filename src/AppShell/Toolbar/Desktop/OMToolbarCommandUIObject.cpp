/*
 * Adapts one toolbar action to the state object that validation writes to. Enabling goes into the
 * caller's flag and leaves the action alone, while checking swaps the action's picture by way of
 * its remembered name.
 */
#include "OMToolbarCommandUIObject.h"

#include "ToolbarImages.h"

#include <QAction>
#include <QVariant>

#include <string>

OMToolbarCommandUIObject::OMToolbarCommandUIObject(QAction* item, bool* enabled)
    : mItem(item), mEnabled(enabled)
{}

void OMToolbarCommandUIObject::SetText(const std::string&) {}

std::string OMToolbarCommandUIObject::GetText() const
{
    return std::string();
}

void OMToolbarCommandUIObject::SetEnabled(bool enabled)
{
    if (mEnabled)
        *mEnabled = enabled;
}

void OMToolbarCommandUIObject::SetChecked(bool checked)
{
    // This tests the action's own state, not the flag SetEnabled writes, so a SetEnabled just
    // before has no effect here.
    if (!mItem || !mItem->isEnabled())
        return;
    const std::string name = GetToolbarImageName(*mItem);
    const std::string::size_type selected = name.find(kSelectedSuffix);
    // "Bold" becomes "BoldSelected" when checked and "Bold" again when unchecked. A name already
    // in the wanted form is left alone, so repeated validation does not reload the file.
    if (checked && selected == std::string::npos)
        ShowToolbarImage(*mItem, name + kSelectedSuffix);
    else if (!checked && selected != std::string::npos)
        ShowToolbarImage(*mItem, name.substr(0, selected));
}

void OMToolbarCommandUIObject::SetMarked(bool) {}

int OMToolbarCommandUIObject::GetTag() const
{
    if (!mItem)
        return 0;
    const int tag = mItem->data().toInt();
    if (tag == -1 &&
        mItem->property(kIdentifierProperty).toString() == QLatin1String(kPrintItemIdentifier))
        return kPrintCommand;
    return tag;
}
