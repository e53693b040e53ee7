#pragma once

#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVStreamObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Shared helpers of the stream tests: byte images written by hand as hex,
// streams that show or hide keys, and a few probe objects.

using Bytes = std::vector<unsigned char>;

// Hex pairs; blanks between them are ignored.
inline Bytes Hex(const std::string& text)
{
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (c != ' ')
            digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline Bytes BytesOf(const OVMemObject& memory)
{
    const auto* data = reinterpret_cast<const unsigned char*>(memory.GetData());
    return Bytes(data, data + memory.GetLength());
}

// Fills the memory object with the bytes and rewinds it.
inline void Load(OVMemObject& memory, const Bytes& bytes)
{
    memory.SetLength(0);
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory.SetPosition(0);
}

inline void ExpectCorrupted(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no OVException was thrown";
    } catch (const OVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
        EXPECT_EQ(e.GetCode(), 0);
    }
}

// A writer that records the keys it is given, as a keyed format would
// store them.
class KeyRecordingOStream : public OVOStream
{
public:
    explicit KeyRecordingOStream(OVMemObject& memory) : OVOStream(memory) {}
    void BeginElement(const std::string& key) override { mKeys.push_back(key); }
    std::vector<std::string> mKeys;
};

// A reader over binary data that, like a keyed format, does not find the
// keys it is told are missing.
class KeyHidingIStream : public OVIStream
{
public:
    KeyHidingIStream(OVMemObject& memory, std::set<std::string> missing)
        : OVIStream(memory), mMissing(std::move(missing))
    {}
    bool EnterElement(const std::string& key) override
    {
        mAsked.push_back(key);
        return mMissing.count(key) == 0;
    }
    std::set<std::string> mMissing;
    std::vector<std::string> mAsked;
};

// An object whose body is a list of 32-bit values. It reads as many values
// as mReadCount says (all it has by default), so it can play an older or a
// newer version of itself.
class LongsObject : public OVStreamObject
{
public:
    explicit LongsObject(std::vector<std::int32_t> values = {}, std::int32_t objectID = -1)
        : OVStreamObject(objectID), mValues(std::move(values)), mReadCount(-1)
    {}
    void Read(OVIStream& stream) override
    {
        const std::size_t count =
            mReadCount < 0 ? mValues.size() : static_cast<std::size_t>(mReadCount);
        mValues.resize(count, -7);
        for (std::int32_t& value : mValues)
            stream.ReadLong(value);
    }
    void Write(OVOStream& stream) override
    {
        for (std::int32_t value : mValues)
            stream.WriteLong(value);
    }
    std::vector<std::int32_t> mValues;
    std::int32_t mReadCount;
};
