/*
 * Passes each call to the platform item behind it, through Item(), which asserts that there is
 * one. Copies share the item, so a state set through one copy reaches the same item as through
 * another.
 */
#include "OVCommandUIObject.h"

#include "OVAssert.h"
#include "OVCommandUIObjectImp.h"

OVCommandUIObject::OVCommandUIObject(OVCommandUIObjectImp* item) : mItem(item) {}

OVCommandUIObjectImp& OVCommandUIObject::Item() const
{
    OV_ASSERT(mItem);
    return *mItem;
}

void OVCommandUIObject::SetText(const std::string& text)
{
    Item().SetText(text);
}

std::string OVCommandUIObject::GetText() const
{
    return Item().GetText();
}

void OVCommandUIObject::SetEnabled(bool enabled)
{
    Item().SetEnabled(enabled);
}

void OVCommandUIObject::SetChecked(bool checked)
{
    Item().SetChecked(checked);
}

void OVCommandUIObject::SetMarked(bool marked)
{
    Item().SetMarked(marked);
}

int OVCommandUIObject::GetTag() const
{
    return Item().GetTag();
}
