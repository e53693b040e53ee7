/*
 * Makes message values with one reference each and deletes them when the last is released. A
 * dictionary's destructor releases its entries, so values that nobody else retained go with it.
 */
#include "XPCValue.h"

XPCValue* XPCValue::NewDictionary()
{
    return new XPCValue(Type::kDictionary);
}

XPCValue* XPCValue::NewString(const std::string& text)
{
    auto* value = new XPCValue(Type::kString);
    value->mText = text;
    return value;
}

XPCValue* XPCValue::NewInt64(std::int64_t number)
{
    auto* value = new XPCValue(Type::kInt64);
    value->mInt64 = number;
    return value;
}

XPCValue* XPCValue::NewError(const std::string& description)
{
    auto* value = new XPCValue(Type::kError);
    value->mText = description;
    return value;
}

void XPCValue::Retain(XPCValue* value)
{
    if (value)
        value->mReferences.fetch_add(1);
}

void XPCValue::Release(XPCValue* value)
{
    if (value && value->mReferences.fetch_sub(1) == 1)
        delete value;
}

XPCValue::~XPCValue()
{
    for (auto& entry : mEntries)
        Release(entry.second);
}

void XPCValue::SetEntry(const std::string& key, XPCValue* value)
{
    // Retained before the old value is released, so storing the value already under the key cannot
    // delete it: its count goes from 1 to 2 and back to 1.
    Retain(value);
    auto [place, inserted] = mEntries.try_emplace(key, value);
    if (!inserted) {
        Release(place->second);
        place->second = value;
    }
}
