/*
 * Binds a value to its key and picks, at compile time, the stream method that fits the value's
 * type. The free functions build a short-lived OVNamedValue around the caller's variable and call
 * Write or Read on it at once. Write and Read handle the element around the value, while
 * WriteValue and ReadValue hold two parallel type ladders. A type added to one ladder needs its
 * branch in the other, with the same stored form, or values written could not be read back.
 */
#pragma once

#include "OVGenericDimension.h"
#include "OVGenericPoint.h"
#include "OVGenericRange.h"
#include "OVGenericRect.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStreamObject.h"
#include "OVString.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// A value and the key it is streamed under. Writing wraps the stream's writer
// for the value's type in BeginElement and EndElement; reading calls the
// reader only when EnterElement finds the key, so a missing key keeps the
// value's default. Binary streams store no keys and find every key.
template <class T> class OVNamedValue
{
    using Value = std::remove_const_t<T>;

    // Compares with const removed, so the const T used for writing and the plain T used for
    // reading select the same branch. The match is exact: no promotion or conversion is
    // considered.
    template <class U> static constexpr bool kIs = std::is_same_v<Value, U>;

public:
    // Also true for classes derived from OVStreamObject, which the exact match of kIs would miss.
    static constexpr bool kIsObject = std::is_base_of_v<OVStreamObject, Value>;

    // The fewest bytes the value takes in a binary stream, which bounds how
    // many of them a stored count can announce.
    static constexpr std::int32_t kMinimumStoredSize =
        kIs<std::int8_t>                                                                       ? 1
        : kIs<std::int16_t> || kIs<bool>                                                       ? 2
        : kIs<OVGenericRect<int>>                                                              ? 16
        : kIs<OVGenericPoint<int>> || kIs<OVGenericDimension<int>> || kIs<OVGenericRange<int>> ? 8
                                                                                               : 4;

    // Keeps the pointer but copies the key: the value must outlive this object, the key string
    // need not.
    OVNamedValue(T* value, const std::string& key) : mValue(value), mKey(key) {}

    T* GetValue() const { return mValue; }
    const std::string& GetKey() const { return mKey; }

    void Write(OVOStream& stream) const
    {
        // The plain binary writer does nothing in BeginElement and EndElement, so only the bytes
        // from WriteValue reach its store.
        stream.BeginElement(mKey);
        WriteValue(stream);
        stream.EndElement();
    }

    // Answers whether the key was found.
    bool Read(OVIStream& stream) const
    {
        static_assert(!std::is_const_v<T>, "a value read from a stream must be writable");
        // Returning here skips LeaveElement as well, so an element is left only after it was
        // entered.
        if (!stream.EnterElement(mKey))
            return false;
        ReadValue(stream);
        stream.LeaveElement();
        return true;
    }

private:
    // Discarded if constexpr branches are not instantiated, so just the writer for this type has
    // to compile. A type without a branch, such as double, stops the build at the last
    // static_assert instead of being converted silently.
    void WriteValue(OVOStream& stream) const
    {
        if constexpr (kIsObject) {
            // WriteObject takes a non-const reference, while WriteNamedValue always makes a const
            // T; an object passed to it therefore fails here with a pointer to the right function.
            static_assert(!std::is_const_v<T>, "stream objects write through WriteNamedObject");
            stream.WriteObject(*mValue);
        } else if constexpr (kIs<std::int8_t>) {
            stream.WriteInt8(*mValue);
        } else if constexpr (kIs<std::int16_t>) {
            stream.WriteInt16(*mValue);
        } else if constexpr (kIs<std::int32_t>) {
            stream.WriteLong(*mValue);
        } else if constexpr (kIs<std::uint32_t>) {
            stream.WriteUnsigned(*mValue);
        } else if constexpr (kIs<bool>) {
            stream.WriteBool(*mValue);
        } else if constexpr (kIs<float>) {
            stream.WriteFloat(*mValue);
        } else if constexpr (kIs<std::string>) {
            stream.WriteStdString(*mValue);
        } else if constexpr (kIs<OVString>) {
            stream.WriteString(*mValue);
        } else if constexpr (kIs<std::vector<std::string>>) {
            stream.WriteStdStringVector(*mValue);
        } else if constexpr (kIs<std::vector<OVString>>) {
            stream.WriteStringVector(*mValue);
        } else if constexpr (kIs<OVGenericPoint<int>>) {
            stream.WritePoint(*mValue);
        } else if constexpr (kIs<OVGenericRect<int>>) {
            stream.WriteRect(*mValue);
        } else if constexpr (kIs<OVGenericDimension<int>>) {
            stream.WriteDimension(*mValue);
        } else if constexpr (kIs<OVGenericRange<int>>) {
            stream.WriteRange(*mValue);
        } else {
            // kIsObject is already false in this branch, so the assertion fails whenever the
            // branch is instantiated. Naming it keeps the condition dependent on T; a bare false
            // could be rejected before any instantiation.
            static_assert(kIsObject, "no stream writer for this value type");
        }
    }

    // Must name the same types as WriteValue; the value is filled in place through mValue.
    void ReadValue(OVIStream& stream) const
    {
        if constexpr (kIsObject) {
            stream.ReadObject(*mValue);
        } else if constexpr (kIs<std::int8_t>) {
            stream.ReadInt8(*mValue);
        } else if constexpr (kIs<std::int16_t>) {
            stream.ReadInt16(*mValue);
        } else if constexpr (kIs<std::int32_t>) {
            stream.ReadLong(*mValue);
        } else if constexpr (kIs<std::uint32_t>) {
            // ReadLong fills a signed integer, so the value passes through one with its bits kept:
            // 4294967295 is stored as FF FF FF FF, read as -1 and cast back to 4294967295.
            // Starting from the current value means a reader that leaves its argument untouched
            // leaves the value unchanged too.
            auto stored = static_cast<std::int32_t>(*mValue);
            stream.ReadLong(stored);
            *mValue = static_cast<std::uint32_t>(stored);
        } else if constexpr (kIs<bool>) {
            stream.ReadBool(*mValue);
        } else if constexpr (kIs<float>) {
            stream.ReadFloat(*mValue);
        } else if constexpr (kIs<std::string>) {
            stream.ReadStdString(*mValue);
        } else if constexpr (kIs<OVString>) {
            stream.ReadString(*mValue);
        } else if constexpr (kIs<std::vector<std::string>>) {
            stream.ReadStdStringVector(*mValue);
        } else if constexpr (kIs<std::vector<OVString>>) {
            stream.ReadStringVector(*mValue);
        } else if constexpr (kIs<OVGenericPoint<int>>) {
            stream.ReadPoint(*mValue);
        } else if constexpr (kIs<OVGenericRect<int>>) {
            stream.ReadRect(*mValue);
        } else if constexpr (kIs<OVGenericDimension<int>>) {
            stream.ReadDimension(*mValue);
        } else if constexpr (kIs<OVGenericRange<int>>) {
            stream.ReadRange(*mValue);
        } else {
            static_assert(kIsObject, "no stream reader for this value type");
        }
    }

    T* mValue;
    std::string mKey;
};

// Keyed writes and reads of single values.
template <class T> void WriteNamedValue(OVOStream& stream, const std::string& key, const T& value)
{
    // The temporary lives until the end of this statement, so the pointer to the caller's value
    // stays valid throughout the write.
    OVNamedValue<const T>(&value, key).Write(stream);
}

// String literals and const char pointers come here because a non-template wins over an equally
// good template; the template has no branch for them and would not compile.
inline void WriteNamedValue(OVOStream& stream, const std::string& key, const char* value)
{
    stream.BeginElement(key);
    stream.WriteCString(value);
    stream.EndElement();
}

// Answers whether the key was found; a missing key leaves the value alone.
template <class T> bool ReadNamedValue(OVIStream& stream, const std::string& key, T& value)
{
    return OVNamedValue<T>(&value, key).Read(stream);
}

// Using the base class as T lets one instantiation serve all derived objects and keeps the
// reference non-const, as WriteObject requires.
inline void WriteNamedObject(OVOStream& stream, const std::string& key, OVStreamObject& object)
{
    OVNamedValue<OVStreamObject>(&object, key).Write(stream);
}

inline bool ReadNamedObject(OVIStream& stream, const std::string& key, OVStreamObject& object)
{
    return OVNamedValue<OVStreamObject>(&object, key).Read(stream);
}

// Same as ReadNamedValue with T fixed to std::string.
inline bool ReadNamedStdString(OVIStream& stream, const std::string& key, std::string& value)
{
    return OVNamedValue<std::string>(&value, key).Read(stream);
}
