/*
 * Supplies the default descriptions, which subclasses override; the two texts differ in wording.
 */
#include "OMCObject.h"

OMCObject::~OMCObject() = default;

std::string OMCObject::GetDescription() const
{
    return "OMCObject has not description.";
}

QString OMCObject::CopyDescription() const
{
    return QStringLiteral("OMCObject has no description.");
}
