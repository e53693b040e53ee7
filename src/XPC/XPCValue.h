#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

// One reference-counted value of a message: a dictionary, a string, a
// 64-bit integer or an error. Made with one reference held by the maker;
// Retain and Release move the count, and the last Release deletes it. A
// dictionary holds one reference to each of its values.
class XPCValue
{
public:
    enum class Type
    {
        kDictionary,
        kString,
        kInt64,
        kError
    };

    static XPCValue* NewDictionary();
    static XPCValue* NewString(const std::string& text);
    static XPCValue* NewInt64(std::int64_t number);
    // An error of the connection, with its description.
    static XPCValue* NewError(const std::string& description);

    // Both accept null and do nothing with it.
    static void Retain(XPCValue* value);
    static void Release(XPCValue* value);

    XPCValue(const XPCValue&) = delete;
    XPCValue& operator=(const XPCValue&) = delete;

    Type GetType() const { return mType; }
    // The text of a string, the description of an error.
    const std::string& GetText() const { return mText; }
    std::int64_t GetInt64() const { return mInt64; }
    int GetReferenceCount() const { return mReferences.load(); }

    // A dictionary's entries; each value is owned by the dictionary.
    const std::map<std::string, XPCValue*>& GetEntries() const { return mEntries; }
    // Stores the value (retained) under the key, releasing what was there.
    void SetEntry(const std::string& key, XPCValue* value);

private:
    explicit XPCValue(Type type) : mType(type) {}
    ~XPCValue();

    Type mType;
    std::atomic<int> mReferences{1};
    std::string mText;
    std::int64_t mInt64 = 0;
    std::map<std::string, XPCValue*> mEntries;
};
