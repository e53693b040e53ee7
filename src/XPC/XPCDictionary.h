#pragma once

#include "XPCObject.h"

#include <cstdint>
#include <string>

// Reads and writes the values of a dictionary under text keys. Every call
// first checks that the object is a dictionary; on anything else the getters
// answer their neutral value (-1, "", a null wrapper) and the setters do
// nothing.
class XPCDictionary
{
public:
    XPCDictionary() = delete;

    // 0 for a missing key or a value of another kind.
    static std::int64_t GetInt64(const XPCObject& object, const std::string& key);
    static void SetInt64(const XPCObject& object, const std::string& key, std::int64_t value);
    // "" for a missing key or a value of another kind.
    static std::string GetStringValue(const XPCObject& object, const std::string& key);
    static void SetStringValue(const XPCObject& object, const std::string& key,
                               const std::string& value);
    // A wrapper that retains the value; null for a missing key.
    static XPCObject GetObjectValue(const XPCObject& object, const std::string& key);
    // The dictionary takes its own reference to the value.
    static void SetObjectValue(const XPCObject& object, const std::string& key,
                               const XPCObject& value);
};
