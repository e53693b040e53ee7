/*
 * Reads and writes entries of a message dictionary through the untyped pointer that an XPCObject
 * wraps. The getters look a key up with EntryOfDictionary, which lends the stored value without
 * taking a reference. The setters make or retain a value and hand that reference to
 * StoreInDictionary, which gives it up once the dictionary has the entry.
 */
#include "XPCDictionary.h"

#include "XPCValue.h"

namespace {

XPCValue* DictionaryValueOf(const XPCObject& object)
{
    // The cast goes through void* because that is what an XPCObject converts to. IsDictionary is
    // false for a null wrapper too, so null ends here.
    return object.IsDictionary() ? static_cast<XPCValue*>(static_cast<void*>(object)) : nullptr;
}

const XPCValue* EntryOfDictionary(const XPCObject& object, const std::string& key)
{
    const XPCValue* dictionary = DictionaryValueOf(object);
    if (!dictionary)
        return nullptr;
    const auto found = dictionary->GetEntries().find(key);
    return found == dictionary->GetEntries().end() ? nullptr : found->second;
}

// Uses up the caller's reference to value in both cases: the release also runs when object is no
// dictionary, so a value made for this call does not leak.
void StoreInDictionary(const XPCObject& object, const std::string& key, XPCValue* value)
{
    if (XPCValue* dictionary = DictionaryValueOf(object))
        dictionary->SetEntry(key, value);
    XPCValue::Release(value);
}

} // namespace

std::int64_t XPCDictionary::GetInt64(const XPCObject& object, const std::string& key)
{
    // Tells "not a dictionary" (-1) apart from a missing key or another kind of value (0).
    if (!object.IsDictionary())
        return -1;
    const XPCValue* value = EntryOfDictionary(object, key);
    return value && value->GetType() == XPCValue::Type::kInt64 ? value->GetInt64() : 0;
}

void XPCDictionary::SetInt64(const XPCObject& object, const std::string& key, std::int64_t value)
{
    if (object.IsDictionary())
        StoreInDictionary(object, key, XPCValue::NewInt64(value));
}

std::string XPCDictionary::GetStringValue(const XPCObject& object, const std::string& key)
{
    const XPCValue* value = EntryOfDictionary(object, key);
    return value && value->GetType() == XPCValue::Type::kString ? value->GetText() : std::string();
}

void XPCDictionary::SetStringValue(const XPCObject& object, const std::string& key,
                                   const std::string& value)
{
    if (object.IsDictionary())
        StoreInDictionary(object, key, XPCValue::NewString(value));
}

XPCObject XPCDictionary::GetObjectValue(const XPCObject& object, const std::string& key)
{
    const XPCValue* value = EntryOfDictionary(object, key);
    // The looked-up pointer is borrowed. XPCRetained adds a reference, so the result stays usable
    // after the entry or its dictionary is gone.
    return XPCObject::XPCRetained(const_cast<XPCValue*>(value));
}

void XPCDictionary::SetObjectValue(const XPCObject& object, const std::string& key,
                                   const XPCObject& value)
{
    auto* raw = static_cast<XPCValue*>(static_cast<void*>(value));
    // A dictionary never holds itself: it could not be freed.
    if (!object.IsDictionary() || !raw || raw == static_cast<void*>(object))
        return;
    // StoreInDictionary gives up one reference, and the caller's wrapper still needs its own.
    XPCValue::Retain(raw);
    StoreInDictionary(object, key, raw);
}
