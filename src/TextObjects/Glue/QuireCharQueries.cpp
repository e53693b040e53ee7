/*
 * Answers questions about single bytes of a text, for code that looks for words and blanks. The
 * three tests check the offset first and so accept any offset.
 */
#include "QuireCharQueries.h"

#include "OVMacRoman.h"
#include "OVQuireWrapper.h"
#include "QuireMemory.h"
#include "QuireTextBlocks.h"

namespace {

bool IsInside(const OVQuireWrapper& text, std::int32_t offset)
{
    // The end offset is outside: a text of length 5 has bytes 0 to 4.
    return offset >= 0 && offset < text.GetTextLength();
}

} // namespace

char GetQuireCharAt(quire_document_ref document, std::int32_t offset)
{
    if (offset < 0)
        return '\0';
    quire_memory_ref block = nullptr;
    std::int32_t count = 0;
    const std::uint8_t* byte = quire_get_text_ptr(document, offset, &block, &count);
    // The byte is copied before the unlock, since the pointer into the block holds only while the
    // block is locked.
    const char c = byte ? static_cast<char>(*byte) : '\0';
    if (block)
        quire_unlock_memory(block);
    return c;
}

bool IsPunctuationAt(const OVQuireWrapper& text, std::int32_t offset)
{
    // The cast keeps Mac OS Roman codes above 127 from turning negative where char is signed.
    return IsInside(text, offset) &&
           OVMacRoman::IsPunct(static_cast<unsigned char>(text.GetCharAt(offset)));
}

bool IsBlankAt(const OVQuireWrapper& text, std::int32_t offset)
{
    return IsInside(text, offset) && text.GetCharAt(offset) == ' ';
}

bool IsWordBreakAt(const OVQuireWrapper& text, std::int32_t offset)
{
    if (!IsInside(text, offset))
        return false;
    const char c = text.GetCharAt(offset);
    return c == '\r' || c == ' ' || OVMacRoman::IsPunct(static_cast<unsigned char>(c));
}
