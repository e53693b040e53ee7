/*
 * Converts between std::string text and an optionally owned QString. Each accessor checks for a
 * null reference first.
 */
#include "OMCString.h"

#include "OMStringConversion.h"
#include "OVStringUtilities.h"

OMCString::OMCString(const std::string& text) : OMCRef(new QString(StdStringToQString(text)), true)
{}

OMCString::OMCString(QString* ref, bool owns) : OMCRef(ref, owns) {}

std::string OMCString::GetStdString() const
{
    return mRef != nullptr ? QStringToStdString(*mRef) : std::string();
}

bool OMCString::Equals(const std::string& text) const
{
    // Compares converted text, so a missing string equals "", and unconvertible characters compare
    // as "?".
    return GetStdString() == text;
}

int OMCString::GetLength() const
{
    return mRef != nullptr ? static_cast<int>(mRef->size()) : 0;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    return EqualsNoCase(a, b);
}
