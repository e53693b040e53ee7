/*
 * Keeps the reference count of an untyped XPCValue pointer in step with the wrappers around it:
 * copying retains, destruction releases, and the factories pass a new value's reference to the
 * constructor, which does not retain.
 */
#include "XPCObject.h"

#include "XPCValue.h"

namespace {

XPCValue* ValueOfXPCObject(void* object)
{
    return static_cast<XPCValue*>(object);
}

} // namespace

XPCObject::XPCObject(void* object) : mObject(object) {}

XPCObject::XPCObject(const XPCObject& other) : mObject(other.mObject)
{
    XPCValue::Retain(ValueOfXPCObject(mObject));
}

XPCObject& XPCObject::operator=(const XPCObject& other)
{
    if (this != &other) {
        // Retained before the old value is released: if the old value is a dictionary that holds
        // the new one, releasing it first could free the value about to be stored.
        XPCValue::Retain(ValueOfXPCObject(other.mObject));
        XPCValue::Release(ValueOfXPCObject(mObject));
        mObject = other.mObject;
    }
    return *this;
}

XPCObject::~XPCObject()
{
    XPCValue::Release(ValueOfXPCObject(mObject));
}

XPCObject XPCObject::XPCRetained(void* object)
{
    // The constructor takes over a reference, so one is added for it; otherwise the wrapper would
    // later give back the lender's.
    XPCValue::Retain(ValueOfXPCObject(object));
    return XPCObject(object);
}

XPCObject XPCObject::XPCDictionary()
{
    return XPCObject(XPCValue::NewDictionary());
}

XPCObject XPCObject::XPCError(const std::string& description)
{
    return XPCObject(XPCValue::NewError(description));
}

bool XPCObject::IsDictionary() const
{
    // The null test comes first, so a null wrapper is neither a dictionary nor an error.
    return mObject && ValueOfXPCObject(mObject)->GetType() == XPCValue::Type::kDictionary;
}

bool XPCObject::IsError() const
{
    return mObject && ValueOfXPCObject(mObject)->GetType() == XPCValue::Type::kError;
}

std::string XPCObject::GetErrorDescription() const
{
    return IsError() ? ValueOfXPCObject(mObject)->GetText() : std::string();
}
