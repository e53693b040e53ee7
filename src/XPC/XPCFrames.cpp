/*
 * Turns a dictionary into a length-prefixed frame and a frame's payload back into a dictionary.
 * Encoding walks the entries recursively into one string and gives up at the first value without a
 * stored form. Decoding moves a single cursor, shared by all nesting levels, over the bytes, and
 * any irregularity makes the whole payload fail.
 */
#include "XPCFrames.h"

#include "XPCValue.h"

namespace {

constexpr char kXPCDictionaryTag = 'd';
constexpr char kXPCStringTag = 's';
constexpr char kXPCInt64Tag = 'i';

// Most significant byte first: 258 is appended as 00 00 01 02.
void AppendXPCUInt32(std::string& out, std::uint32_t number)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((number >> shift) & 0xFF));
}

void AppendXPCText(std::string& out, const std::string& text)
{
    AppendXPCUInt32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// False for a value that has no stored form (an error).
bool AppendXPCDictionary(std::string& out, const XPCValue& dictionary)
{
    AppendXPCUInt32(out, static_cast<std::uint32_t>(dictionary.GetEntries().size()));
    for (const auto& [key, value] : dictionary.GetEntries()) {
        AppendXPCText(out, key);
        switch (value->GetType()) {
        case XPCValue::Type::kDictionary:
            out.push_back(kXPCDictionaryTag);
            // On failure out already holds part of the dictionary; EncodeXPCFrame discards all of
            // it.
            if (!AppendXPCDictionary(out, *value))
                return false;
            break;
        case XPCValue::Type::kString:
            out.push_back(kXPCStringTag);
            AppendXPCText(out, value->GetText());
            break;
        case XPCValue::Type::kInt64: {
            out.push_back(kXPCInt64Tag);
            // Split as an unsigned number, so the sign bit travels as plain data: -2 becomes FF FF
            // FF FF, then FF FF FF FE.
            const auto bits = static_cast<std::uint64_t>(value->GetInt64());
            AppendXPCUInt32(out, static_cast<std::uint32_t>(bits >> 32));
            AppendXPCUInt32(out, static_cast<std::uint32_t>(bits));
            break;
        }
        case XPCValue::Type::kError:
            return false;
        }
    }
    return true;
}

// Reads within [mNext, mEnd); every read checks the room left first.
struct XPCPayloadCursor
{
    const unsigned char* mNext;
    const unsigned char* mEnd;

    std::size_t Left() const { return static_cast<std::size_t>(mEnd - mNext); }

    bool ReadUInt32(std::uint32_t& number)
    {
        if (Left() < 4)
            return false;
        number = (std::uint32_t(mNext[0]) << 24) | (std::uint32_t(mNext[1]) << 16) |
                 (std::uint32_t(mNext[2]) << 8) | std::uint32_t(mNext[3]);
        mNext += 4;
        return true;
    }

    bool ReadText(std::string& text)
    {
        std::uint32_t length = 0;
        // A failed read may already have moved the cursor past the length. That does no harm,
        // because a failure here ends the whole decoding.
        if (!ReadUInt32(length) || Left() < length)
            return false;
        text.assign(reinterpret_cast<const char*>(mNext), length);
        mNext += length;
        return true;
    }
};

// The dictionary, or null when the bytes are not one.
XPCValue* ReadXPCDictionary(XPCPayloadCursor& cursor, int depth)
{
    // The outermost dictionary has depth 0, so depth 16 is still read and 17 is refused. As for
    // the count: with 20 bytes left, 20 / 9 allows 2 entries, and a count of 3 is refused.
    std::uint32_t count = 0;
    // Every entry takes at least 4 + 1 + 4 bytes: a count beyond the room
    // left is a lie, refused before anything is made.
    if (depth > kXPCMaxNesting || !cursor.ReadUInt32(count) || count > cursor.Left() / 9)
        return nullptr;
    // The wrapper owns the dictionary while it is being filled, so each early return below frees
    // it together with its entries.
    XPCObject dictionary = XPCObject::XPCDictionary();
    auto* made = static_cast<XPCValue*>(static_cast<void*>(dictionary));
    for (std::uint32_t index = 0; index < count; ++index) {
        std::string key;
        // The type byte is taken straight from the cursor, without a checking read, so the room
        // for it is checked here.
        if (!cursor.ReadText(key) || cursor.Left() < 1)
            return nullptr;
        const char tag = static_cast<char>(*cursor.mNext++);
        XPCValue* value = nullptr;
        if (tag == kXPCDictionaryTag) {
            value = ReadXPCDictionary(cursor, depth + 1);
        } else if (tag == kXPCStringTag) {
            std::string text;
            if (cursor.ReadText(text))
                value = XPCValue::NewString(text);
        } else if (tag == kXPCInt64Tag) {
            std::uint32_t high = 0;
            std::uint32_t low = 0;
            if (cursor.ReadUInt32(high) && cursor.ReadUInt32(low))
                value = XPCValue::NewInt64(
                    static_cast<std::int64_t>((std::uint64_t(high) << 32) | low));
        }
        // A key given twice is not a dictionary this side writes.
        if (!value || made->GetEntries().count(key)) {
            // With a repeated key the second value has been made but not stored, so its reference
            // is given back here.
            XPCValue::Release(value);
            return nullptr;
        }
        made->SetEntry(key, value);
        XPCValue::Release(value);
    }
    // The local wrapper gives its reference back on return; this extra one is what the caller
    // receives.
    XPCValue::Retain(made);
    return made;
}

} // namespace

std::string EncodeXPCFrame(const XPCObject& dictionary)
{
    if (!dictionary.IsDictionary())
        return std::string();
    std::string payload;
    if (!AppendXPCDictionary(payload,
                             *static_cast<const XPCValue*>(static_cast<void*>(dictionary))) ||
        payload.size() > kXPCMaxFrameBytes)
        return std::string();
    std::string frame;
    // The length counts the payload without its own 4 bytes. An empty dictionary has a 4-byte
    // payload, its entry count, so its frame is 00 00 00 04 00 00 00 00.
    AppendXPCUInt32(frame, static_cast<std::uint32_t>(payload.size()));
    return frame + payload;
}

XPCObject DecodeXPCPayload(const char* bytes, std::size_t size)
{
    if (!bytes || size > kXPCMaxFrameBytes)
        return XPCObject();
    XPCPayloadCursor cursor{reinterpret_cast<const unsigned char*>(bytes),
                            reinterpret_cast<const unsigned char*>(bytes) + size};
    // The wrapper takes over the reference that ReadXPCDictionary returns, so a dictionary
    // followed by extra bytes is freed on return.
    XPCObject decoded(ReadXPCDictionary(cursor, 0));
    // Bytes after the dictionary make the frame wrong as a whole.
    return cursor.Left() == 0 ? decoded : XPCObject();
}
