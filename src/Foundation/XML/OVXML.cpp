/*
 * Builds a number read and a depth-first step from the cursor's virtual operations, so that
 * implementations share both.
 */
#include "OVXML.h"

#include "XMLTextConversion.h"

int OVXML::GetIntAttribute(const std::string& name) const
{
    int value = -1;
    ParseXMLInt(GetAttribute(name), value);
    return value;
}

bool OVXML::GoToNext()
{
    if (GoToFirstChild())
        return true;
    if (GoToNextSibling())
        return true;
    if (!HasParent())
        return false;
    GoToParent();
    return GoToNextSibling();
}
