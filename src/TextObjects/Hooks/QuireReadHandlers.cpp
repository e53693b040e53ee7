#include "QuireReadHandlers.h"

#include "OVFontMappingMgr.h"
#include "OVFontTable.h"
#include "OVQuireText.h"
#include "QuireDefaultKeys.h"
#include "QuireDocuments.h"
#include "QuireFontInfo.h"
#include "QuireImport.h"
#include "QuireKeyedHandler.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireSelection.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::int16_t kTextKey = 2;
// Second version word bits of a document stored with the Windows
// character set.
constexpr std::uint32_t kWindowsCharacterSet = 0x0FFFFF00;
// The font id of a font the program mapped itself.
constexpr std::int32_t kMappedFontID = 0x10000001;
constexpr std::size_t kReadLongestFontName = 63;

// Windows-1252 to Mac OS Roman for the bytes 0x80 to 0xFF, in rows of
// sixteen; 0 where the program gives none, which becomes the engine's
// replacement character.
constexpr std::uint8_t kWindowsToMacRoman[128] = {
    0xDB, 0x00, 0xE2, 0xC4, 0xE3, 0xC9, 0xA0, 0xE0, 0xF6, 0xE4, 0x00, 0xDC, 0xCE, 0x00, 0x00, 0x00,
    0x00, 0xD4, 0xD5, 0xD2, 0xD3, 0xA5, 0xD1, 0xD0, 0xF7, 0xAA, 0x00, 0xDD, 0xCF, 0xD9, 0x00, 0xD9,
    0xCA, 0xC1, 0xA2, 0xA3, 0xDB, 0xB4, 0x00, 0xA4, 0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0x1F, 0xA8, 0xF8,
    0xA1, 0xB1, 0x00, 0x00, 0xAB, 0xB5, 0xA6, 0xE1, 0xFC, 0x00, 0xBC, 0xC8, 0x00, 0x00, 0x00, 0xC0,
    0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82, 0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,
    0x00, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0x00, 0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0x00, 0x00, 0xA7,
    0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D, 0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,
    0x00, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xD6, 0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0x00, 0x00, 0xD8,
};

bool gCharactersAlreadyNative = true;

// The block whose text a key-2 record at the offset extends, as the
// engine's reader picks it, and how many bytes it holds; -1 when the reader
// will append a new block.
std::int32_t BlockTextCount(quire_document* d, std::int32_t offset, std::int32_t* count)
{
    *count = 0;
    if (quire_get_memory_count(d->text_blocks) == 0)
        return -1;
    std::int32_t index = 0;
    const quire_text_block* block = quire_find_text_block(d, offset, &index, false);
    const bool holds = block->end >= offset;
    if (holds && block->text)
        *count = quire_get_memory_count(block->text);
    quire_unlock_memory(d->text_blocks);
    return holds ? index : -1;
}

// Translates the block's bytes from the given count on: a block that came
// in several records is translated once, record by record.
void TranslateBlockText(quire_document* d, std::int32_t offset, std::int32_t index,
                        std::int32_t translated)
{
    std::int32_t count = 0;
    std::int32_t now = BlockTextCount(d, offset, &count);
    if (now < 0)
        now = quire_get_memory_count(d->text_blocks) - 1;
    if (now < 0)
        return;
    const std::int32_t from = now == index ? translated : 0;
    quire_memory_ref text = quire_records_of<quire_text_block>(d->text_blocks)[now].text;
    if (!text)
        return;
    const std::int32_t length = quire_get_memory_count(text);
    if (length <= from)
        return;
    auto* bytes = static_cast<std::uint8_t*>(quire_lock_memory(text));
    quire_translate_high_chars(d->globals, bytes + from, length - from, kWindowsToMacRoman);
    quire_unlock_memory(text);
}

std::string NameOf(const std::uint8_t (&name)[64], bool zeroTerminated)
{
    if (zeroTerminated) {
        const auto* end = std::find(std::begin(name), std::end(name), 0);
        return std::string(std::begin(name), end);
    }
    const std::size_t length = std::min<std::size_t>(name[0], kReadLongestFontName);
    return std::string(name + 1, name + 1 + length);
}

void MapFont(quire_document_ref document, quire_font_info& font)
{
    if (font.font_flags & kQuireFontAnswersAlt)
        return;
    const std::string name = NameOf(font.name, font.font_flags & kQuireFontNameIsC);
    const OVFontTable* installed = OVFontTable::Instance();
    OVFontMappingMgr* mapping = OVFontMappingMgr::Instance();
    if (!installed || installed->HasFont(name) || !mapping)
        return;
    std::string substitute = mapping->MapFontName(name);
    if (substitute.size() > kReadLongestFontName)
        substitute.resize(kReadLongestFontName);
    // The stored name stays first, for the next save; the engine answers the
    // second.
    std::memset(font.alt_name, 0, sizeof font.alt_name);
    font.alt_name[0] = static_cast<std::uint8_t>(substitute.size());
    std::memcpy(font.alt_name + 1, substitute.data(), substitute.size());
    font.font_flags =
        static_cast<std::uint16_t>((font.font_flags & ~kQuireAltNameIsC) | kQuireFontAnswersAlt);
    font.language = kMappedFontID;
    font.words4[0] = 0;
    quire_invalidate_range(document, 0, quire_get_text_size(document));
}

} // namespace

void InstallQuireReadHandlers(quire_globals* globals)
{
    quire_set_handler(globals, kTextKey, QuireReadTextBlock, nullptr, nullptr, nullptr);
    quire_set_handler(globals, kQuireTranslateKey, QuireReadFontRecord, nullptr, nullptr, nullptr);
}

std::int16_t QuireReadTextBlock(quire_document_ref document, std::int16_t key,
                                quire_memory_ref data, std::int32_t* value, void* extra,
                                std::int32_t* length)
{
    StLockedDocument d(document);
    const std::int32_t offset = value ? *value : 0;
    std::int32_t before = 0;
    const std::int32_t index = BlockTextCount(d.Get(), offset, &before);
    const std::int16_t answer =
        quire_default_read_handler(document, key, data, value, extra, length);
    gCharactersAlreadyNative = true;
    if (data && (d->version2 & kWindowsCharacterSet) != 0) {
        TranslateBlockText(d.Get(), offset, index, before);
        gCharactersAlreadyNative = false;
    }
    return answer == 1 ? 1 : 0;
}

std::int16_t QuireReadFontRecord(quire_document_ref document, std::int16_t, quire_memory_ref data,
                                 std::int32_t*, void* extra, std::int32_t*)
{
    // The notices of the end of a read come without data; a key-24 record
    // in a stream carries nothing for this handler.
    if (data || !extra || !OVQuireText::FromDocument(document))
        return 1;
    const auto* notice = static_cast<const quire_translate_notice*>(extra);
    if (notice->verb != kQuireTranslateFont || !notice->record ||
        notice->length < static_cast<std::int32_t>(sizeof(quire_font_info)))
        return 1;
    try {
        MapFont(document, *static_cast<quire_font_info*>(notice->record));
    } catch (...) {
        // The stored font stays; the text shows in whatever font the engine
        // finds for it.
    }
    return 1;
}

bool AreCharactersAlreadyNative()
{
    return gCharactersAlreadyNative;
}
