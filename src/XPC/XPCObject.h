#pragma once

#include <string>

// Owns one reference to a message value (XPCValue), which may be null:
// copies each hold their own reference, and the destructor gives it back.
class XPCObject
{
public:
    // Takes over the caller's reference to the value (an XPCValue*, or null)
    // without retaining it.
    explicit XPCObject(void* object = nullptr);
    XPCObject(const XPCObject& other);
    XPCObject& operator=(const XPCObject& other);
    virtual ~XPCObject();

    // The raw value, not retained.
    operator void*() const { return mObject; }

    // A wrapper that retains the value first: for values lent to a handler.
    static XPCObject XPCRetained(void* object);
    // A wrapper owning a new, empty dictionary.
    static XPCObject XPCDictionary();
    // A wrapper owning a new error with the description.
    static XPCObject XPCError(const std::string& description);

    bool IsNull() const { return mObject == nullptr; }
    bool IsDictionary() const;
    bool IsError() const;
    // The description of an error; empty for anything else.
    std::string GetErrorDescription() const;

private:
    void* mObject;
};
