/*
 * Checks how text and font records are adapted as a document is read. Some tests take the whole
 * path: a source text is stamped with a version or font, written to memory and read into a new
 * text, whose engine document is then inspected. Others call QuireReadFontRecord directly with the
 * notice that the end of a read would send. The handlers share process-wide state, namely the mark
 * that characters are already native and the current font mapping, so the tests set or check it
 * with care.
 */
#include "QuireReadHandlers.h"

#include "OVFontMappingMgr.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "QuireAttributes.h"
#include "QuireDocuments.h"
#include "QuireFontInfo.h"
#include "QuireInsertion.h"
#include "QuireKeyedHandler.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"
#include "QuireTextTestSupport.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// The two differ in the bit 0x100 alone. Versions with that bit, also the bare 0x00000100 used
// below, are read as Windows text.
constexpr std::uint32_t kNativeVersion = 0x10000001;
constexpr std::uint32_t kWindowsVersion = 0x10000101;
constexpr std::int32_t kMappedFontID = 0x10000001;
const std::string kMissingFont = "No Such Font 33";

void InsertForReading(OVQuireText& text, const std::string& bytes)
{
    quire_insert_text(text.GetQuireRef(), bytes.data(), static_cast<std::int32_t>(bytes.size()), 0,
                      2, 0, 0);
}

std::string EngineText(const OVQuireText& text)
{
    std::string bytes;
    // Text lies in blocks, and each call returns the run from this position on, so the loop moves
    // ahead by the count returned. An empty text gives an empty string.
    for (std::int32_t at = 0; at < text.GetTextLength();) {
        quire_memory_ref block = nullptr;
        std::int32_t count = 0;
        const std::uint8_t* data = quire_get_text_ptr(text.GetQuireRef(), at, &block, &count);
        // Copied before the block is unlocked, as the pointer is good only while it is locked.
        bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
        quire_unlock_memory(block);
        at += count;
    }
    return bytes;
}

// Changes the stored label and leaves the bytes alone, so the same text can be read back as either
// character set.
void SetStoredVersion(OVQuireText& text, std::uint32_t version)
{
    StLockedDocument d(text.GetQuireRef());
    d->version2 = version;
}

void SetFont(OVQuireText& text, const std::string& name)
{
    quire_font_info font{};
    quire_font_info mask{};
    // The name is a Pascal string, its length in the first byte, so at most 63 characters fit in
    // the 64 bytes.
    font.name[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(font.name + 1, name.data(), name.size());
    // Just the name is marked in the mask; the zeros elsewhere leave size, style and the rest of
    // the font as they are.
    std::memset(mask.name, 0xFF, sizeof mask.name);
    const std::int32_t all[2] = {0, text.GetTextLength()};
    quire_set_font_info(text.GetQuireRef(), all, &font, &mask, 0);
}

// The text written as a text object writes itself and read into a new one.
std::unique_ptr<OVQuireText> ReadBack(OVQuireText& source)
{
    OVMemObject memory(0, 1024);
    {
        OVODataStream out(memory);
        out.WriteObject(source);
    }
    // A fresh text, so what it holds afterwards came from the stream.
    auto target = std::make_unique<OVQuireText>(nullptr, nullptr);
    memory.SetPosition(0);
    OVIDataStream in(memory);
    in.ReadObject(*target);
    return target;
}

std::string PascalName(const std::uint8_t (&name)[64])
{
    return std::string(name + 1, name + 1 + name[0]);
}

quire_font_info FontNamed(const std::string& name)
{
    quire_font_info font{};
    font.name[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(font.name + 1, name.data(), name.size());
    // The answers-alternate flag is not set by this helper and language starts at 3, so a test can
    // see whether the handler has changed them.
    font.font_flags = 4;
    quire_set_font_long_after_flags(&font, 3);
    font.language = 3;
    return font;
}

// What the end of a read tells the key-24 handler of one record.
std::int16_t Notify(quire_document_ref document, std::int16_t verb, quire_font_info& font)
{
    // The notice points at the caller's record, which the handler changes in place. It goes in the
    // argument for the read variable, with null for the data, which is how it differs from a
    // record stored in a stream.
    quire_translate_notice notice{verb, 0, &font, static_cast<std::int32_t>(sizeof font)};
    std::int32_t value = verb;
    std::int32_t length = notice.length;
    return QuireReadFontRecord(document, kQuireTranslateKey, nullptr, &value, &notice, &length);
}

// False as soon as one block is flagged for rebuilding. The lock is held through the loop, while
// the records are being looked at.
bool AllBlocksBuilt(quire_document_ref document)
{
    StLockedDocument d(document);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_text_block& block = quire_records_of<quire_text_block>(d->text_blocks)[i];
        if (block.flags & kQuireBlockRebuild)
            return false;
    }
    return true;
}

std::int32_t BlockCount(quire_document_ref document)
{
    // The temporary lock lasts to the end of the full expression, so the count is taken while the
    // document is locked.
    return quire_get_memory_count(StLockedDocument(document)->text_blocks);
}

void BuildAll(quire_document_ref document)
{
    // Building up to the end of the text leaves no block waiting.
    quire_build_lines_at(document, quire_get_text_size(document), true);
}

// Substitutes every family by one 70 characters long.
class LongNameMapping : public OVFontMappingMgr
{
public:
    std::string MapFontName(const std::string&) override { return std::string(70, 'S'); }
};

class QuireReadHandlersTest : public QuireTextTest
{
protected:
    // A test may install a mapping of its own; a plain one goes back so that the next test gets
    // the usual substitutes.
    void TearDown() override { OVFontMappingMgr::SetInstance(new OVFontMappingMgr); }
};

// Key 2: text stored with the Windows character set reads as Mac OS Roman;
// the four characters the old table lost come through as OVMacRoman has
// them.
TEST_F(QuireReadHandlersTest, TextStoredWithTheWindowsCharacterSetReadsAsMacRoman)
{
    // Taken from the engine's definitions instead of being spelled out: the byte that stands in
    // for a character Mac OS Roman lacks, such as 0x81 below.
    const std::uint8_t replacement =
        GetQuireGlobals()->definitions[kQuireDefinitionCount - 1].bytes[0];
    struct Case
    {
        const char* name;
        std::string stored;
        std::string read;
    };
    const Case cases[] = {
        {"e acute", "Caf\xE9", "Caf\x8E"},
        {"euro, low quote, Y and y diaeresis", "\x80\x84\x9F\xFF", "\xDB\xE3\xD9\xD8"},
        {"no counterpart", std::string("a\x81z"), std::string("a") + char(replacement) + "z"},
        {"plain bytes", "INT. HOUSE\r", "INT. HOUSE\r"},
        // Each block is translated once, however many there are.
        {"several blocks", std::string(25000, '\xE9'), std::string(25000, '\x8E')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVQuireText source(nullptr, nullptr);
        InsertForReading(source, c.stored);
        SetStoredVersion(source, kWindowsVersion);
        const std::unique_ptr<OVQuireText> target = ReadBack(source);
        // Makes sure the long case really spans several blocks. A block translated twice would not
        // hold 0x8E, since the second pass would take that byte for a Windows character.
        if (c.stored.size() > 20000) {
            EXPECT_GT(BlockCount(target->GetQuireRef()), 1);
        }
        EXPECT_EQ(EngineText(*target), c.read);
        EXPECT_FALSE(AreCharactersAlreadyNative());
    }
}

TEST_F(QuireReadHandlersTest, TextStoredAsMacRomanReadsUnchangedAndMarksTheCharactersNative)
{
    {
        OVQuireText windows(nullptr, nullptr);
        InsertForReading(windows, "Caf\xE9");
        SetStoredVersion(windows, 0x00000100);
        ReadBack(windows);
        // The mark is process-wide, so it is first shown to be off; when it is on at the end, the
        // second read has set it.
        ASSERT_FALSE(AreCharactersAlreadyNative());
    }
    OVQuireText source(nullptr, nullptr);
    InsertForReading(source, "Caf\xE9 \x8E");
    SetStoredVersion(source, kNativeVersion);
    const std::unique_ptr<OVQuireText> target = ReadBack(source);
    // Had it been translated, 0xE9 would have come out as 0x8E, as in the test above.
    EXPECT_EQ(EngineText(*target), "Caf\xE9 \x8E");
    EXPECT_TRUE(AreCharactersAlreadyNative());
}

// Key 24, as the end of a read calls it for a font record.
TEST_F(QuireReadHandlersTest, AFontThatIsNotInstalledTakesItsSubstituteCutTo63Characters)
{
    OVFontMappingMgr::SetInstance(new LongNameMapping);
    OVQuireText text(nullptr, nullptr);
    InsertForReading(text, "INT. HOUSE - DAY\rJohn waits.");
    // Everything is laid out first, so a block found waiting at the end was flagged by the
    // handler.
    BuildAll(text.GetQuireRef());
    ASSERT_TRUE(AllBlocksBuilt(text.GetQuireRef()));

    quire_font_info font = FontNamed(kMissingFont);
    EXPECT_EQ(Notify(text.GetQuireRef(), kQuireTranslateFont, font), 1);

    // The stored name stays, and the substitute goes beside it, cut from 70 characters to the 63
    // that fit after the length byte.
    EXPECT_EQ(PascalName(font.name), kMissingFont);
    EXPECT_EQ(PascalName(font.alt_name), std::string(63, 'S'));
    EXPECT_EQ(font.font_flags & kQuireFontAnswersAlt, kQuireFontAnswersAlt);
    EXPECT_EQ(font.language, kMappedFontID);
    EXPECT_EQ(font.words4[0], 0);
    // Laid out again in the new font.
    EXPECT_FALSE(AllBlocksBuilt(text.GetQuireRef()));
}

TEST_F(QuireReadHandlersTest, FontRecordsTheHandlerLeavesAsStored)
{
    OVQuireText text(nullptr, nullptr);
    // A bare engine document with no OVQuireText around it, for the last case; the test has to
    // dispose of it itself.
    quire_document_ref plain = quire_new_default_document(GetQuireGlobals());
    struct Case
    {
        const char* name;
        std::string family;
        std::uint16_t flags;
        std::int16_t verb;
        quire_document_ref document;
    };
    const Case cases[] = {
        {"installed", "Courier Orvane", 4, kQuireTranslateFont, text.GetQuireRef()},
        {"mapped before", kMissingFont, 4 | kQuireFontAnswersAlt, kQuireTranslateFont,
         text.GetQuireRef()},
        {"a style notice", kMissingFont, 4, kQuireTranslateStyle, text.GetQuireRef()},
        {"no text object", kMissingFont, 4, kQuireTranslateFont, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quire_font_info font = FontNamed(c.family);
        font.font_flags = c.flags;
        // Copied after the flags are set, so the comparison covers the whole record as it was
        // handed over.
        const quire_font_info stored = font;
        // The handler answers 1 here too, so the result does not tell whether the record was
        // changed.
        EXPECT_EQ(Notify(c.document, c.verb, font), 1);
        EXPECT_EQ(font, stored);
    }
    quire_dispose_document(plain);
}

// A key-24 record inside a stream is no end-of-read notice.
TEST_F(QuireReadHandlersTest, AStoredKey24RecordIsPassedOver)
{
    OVQuireText text(nullptr, nullptr);
    quire_memory_ref data = quire_new_memory(GetQuireGlobals()->memory_globals, 1, 8, 0, true);
    void* readVariable = nullptr;
    // The value is the one a real notice carries, but here there is data and the read variable is
    // an empty pointer. Taken for a notice, that pointer's storage would be read as a
    // quire_translate_notice.
    std::int32_t value = kQuireTranslateFont;
    std::int32_t length = 8;
    EXPECT_EQ(QuireReadFontRecord(text.GetQuireRef(), kQuireTranslateKey, data, &value,
                                  &readVariable, &length),
              1);
    EXPECT_EQ(readVariable, nullptr);
    // The memory still belongs to the test after the call.
    quire_dispose_memory(data);
}

TEST_F(QuireReadHandlersTest, ATextReadWithAMissingFontShowsItsMappedFont)
{
    OVQuireText source(nullptr, nullptr);
    InsertForReading(source, "INT. HOUSE - DAY");
    SetFont(source, kMissingFont);
    const std::unique_ptr<OVQuireText> target = ReadBack(source);

    StLockedDocument d(target->GetQuireRef());
    const std::int32_t count = quire_get_memory_count(d->font_table);
    // Without this, a font table lacking the record would pass with nothing checked.
    bool found = false;
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_font_info& font = quire_records_of<quire_font_info>(d->font_table)[i];
        if (PascalName(font.name) != kMissingFont)
            continue;
        found = true;
        // The plain mapping is in force here, so the missing family gets the fallback name.
        EXPECT_EQ(PascalName(font.alt_name), OVFontMappingMgr::kFallbackFontName);
        EXPECT_EQ(font.language, kMappedFontID);
    }
    EXPECT_TRUE(found);
}

} // namespace
