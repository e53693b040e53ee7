#include "QuireImport.h"

namespace {

// The character definition that stands in for a byte without a counterpart.
constexpr int kReplacementDefinition = kQuireDefinitionCount - 1;

} // namespace

void quire_translate_high_chars(const quire_globals* globals, std::uint8_t* bytes,
                                std::int32_t length, const std::uint8_t* table)
{
    // The definition's character, not its length byte: a length would put a
    // control byte into the text.
    const std::uint8_t replacement = globals->definitions[kReplacementDefinition].bytes[0];
    for (std::int32_t i = 0; i < length; ++i) {
        if (bytes[i] < 0x80)
            continue;
        const std::uint8_t translated = table[bytes[i] - 0x80];
        bytes[i] = translated != 0 ? translated : replacement;
    }
}
