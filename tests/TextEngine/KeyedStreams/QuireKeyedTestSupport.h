#pragma once

#include "QuireEngineTestSupport.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireTransfer.h"

#include <cstdint>
#include <string>
#include <vector>

using QuireBytes = std::vector<std::uint8_t>;

// Text as bytes, for streams written out by hand.
inline QuireBytes QuireText(const std::string& text)
{
    return {text.begin(), text.end()};
}

inline QuireBytes operator+(QuireBytes a, const QuireBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Bytes as text for failure messages: printable characters as they are,
// others as <hex>.
inline std::string QuireShow(const QuireBytes& bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const std::uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7F && b != '<') {
            out += static_cast<char>(b);
        } else {
            out += '<';
            out += kDigits[b >> 4];
            out += kDigits[b & 0xF];
            out += '>';
        }
    }
    return out;
}

// The header record, and the end record, as the format lays them out.
inline QuireBytes QuireHeaderRecord()
{
    return QuireText("FFFF0000000600020001") + QuireBytes({0x01, '7', '7', 'A', 'A', 0x03});
}

inline QuireBytes QuireEndRecord()
{
    return QuireText("FFFE0000000600020001") + QuireBytes({0x01, '7', '7', 'A', 'A', 0x03});
}

// A record header: key, length and value as fixed-width hex.
inline QuireBytes QuireRecordHeader(const char* key, const char* length, const char* value)
{
    return QuireText(key) + QuireText(length) + QuireText(value);
}

// An engine instance with helpers to save and read through memory.
class QuireKeyedFixture : public QuireEngineFixture
{
protected:
    quire_memory_ref Stream(const QuireBytes& bytes)
    {
        return quire_new_memory_from_bytes(&mMemory, bytes.data(), 1,
                                           static_cast<std::int32_t>(bytes.size()));
    }

    static QuireBytes Content(quire_memory_ref ref)
    {
        const std::uint8_t* data = quire_memory_data(ref);
        return {data, data + quire_get_memory_byte_size(ref)};
    }

    // The whole stream of a document: its records and the end record.
    QuireBytes Save(quire_document_ref document, const std::int16_t* keys = nullptr,
                    std::int32_t count = 0, std::int32_t* result = nullptr)
    {
        quire_memory_ref out = quire_new_memory(&mMemory, 1, 0, 0, true);
        std::int32_t position = 0;
        std::int32_t code =
            quire_save_document(document, &position, keys, count, quire_memory_output, out, 0);
        if (code == 0)
            code = quire_terminate_save(document, &position, quire_memory_output, out);
        if (result)
            *result = code;
        else
            EXPECT_EQ(code, 0);
        QuireBytes bytes = Content(out);
        quire_dispose_memory(out);
        return bytes;
    }

    std::int32_t Read(quire_document_ref document, const QuireBytes& bytes,
                      std::int32_t* position = nullptr, const std::int16_t* keys = nullptr,
                      std::int32_t count = 0)
    {
        quire_memory_ref in = Stream(bytes);
        std::int32_t start = 0;
        if (!position)
            position = &start;
        const std::int32_t code =
            quire_read_document(document, position, keys, count, quire_memory_input, in);
        quire_dispose_memory(in);
        return code;
    }
};
