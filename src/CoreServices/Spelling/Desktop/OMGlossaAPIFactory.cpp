/*
 * Opens Hunspell dictionaries and MyThes thesauri found in a folder, and converts text between Mac
 * OS Roman and the character sets they declare. A character set is passed around as its index in
 * kCharacterSetNames, which GetCharacterSetNumber finds and which selects the conversion in
 * FromMacRoman and ToMacRoman. UTF-8 goes straight to OVMacRoman; the single-byte sets go through
 * byte tables that are filled with iconv on first use and kept in mByteTables. The search for
 * files rests on FindPair, which accepts a file only together with its partner.
 */
#include "OMGlossaAPIFactory.h"

#include "OMGlossaSpeller.h"
#include "OMGlossaThesaurus.h"
#include "OVMacRoman.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Encoding names as dictionary files write them, and as iconv knows them;
// the index is the character-set number.
struct CharacterSetName
{
    const char* mDictionaryName;
    const char* mIconvName;
};

// The first two rows must stay UTF-8 and ISO8859-1, since kUtf8 is 0 and kLatin1 is 1. Moving a
// row changes the number of its set.
constexpr CharacterSetName kCharacterSetNames[] = {
    {"UTF-8", "UTF-8"},
    {"ISO8859-1", "ISO-8859-1"},
    {"ISO8859-2", "ISO-8859-2"},
    {"ISO8859-3", "ISO-8859-3"},
    {"ISO8859-4", "ISO-8859-4"},
    {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"},
    {"ISO8859-7", "ISO-8859-7"},
    {"ISO8859-8", "ISO-8859-8"},
    {"ISO8859-9", "ISO-8859-9"},
    {"ISO8859-10", "ISO-8859-10"},
    {"ISO8859-13", "ISO-8859-13"},
    {"ISO8859-14", "ISO-8859-14"},
    {"ISO8859-15", "ISO-8859-15"},
    {"KOI8-R", "KOI8-R"},
    {"KOI8-U", "KOI8-U"},
    {"microsoft-cp1251", "CP1251"},
    {"TIS620-2533", "TIS-620"},
};

constexpr int kCharacterSetCount =
    static_cast<int>(sizeof(kCharacterSetNames) / sizeof(kCharacterSetNames[0]));

// The bytes converted by iconv, or empty when they cannot be.
std::string Iconv(const std::string& bytes, const char* from, const char* to)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string in(bytes);
    // Four bytes for each input byte, plus 8, leave room for growth: one byte in gives 12 bytes of
    // output space.
    std::vector<char> out(in.size() * 4 + 8);
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    // Input left over counts as failure too, so a partly converted text is not returned.
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::string();
    return std::string(out.data(), out.size() - outLeft);
}

bool HasExtension(const std::filesystem::path& path, const char* extension)
{
    return path.extension() == extension;
}

// The folder's entries, sorted by name; none when it cannot be read.
std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder,
                                                 bool recursive)
{
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    if (recursive) {
        // With the error code passed in, an unreadable folder does not throw; the loop ends at the
        // first error and the entries found so far are kept.
        for (std::filesystem::recursive_directory_iterator it(folder, error), end;
             !error && it != end; it.increment(error))
            entries.push_back(it->path());
    } else {
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            entries.push_back(it->path());
    }
    // Directory order is unspecified, so sorting makes FindPair choose the same pair each time: of
    // en_GB.aff and en_US.aff, both with partners, en_GB.aff wins.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The first file with the first extension that has a file with the second
// beside it, under the same name; empty when there is none.
std::filesystem::path FindPair(const std::string& folderPath, const char* first, const char* second,
                               bool recursive)
{
    if (folderPath.empty())
        return {};
    for (const std::filesystem::path& entry : SortedEntries(folderPath, recursive)) {
        if (!HasExtension(entry, first))
            continue;
        std::filesystem::path partner = entry;
        partner.replace_extension(second);
        std::error_code error;
        if (std::filesystem::is_regular_file(entry, error) &&
            std::filesystem::is_regular_file(partner, error))
            return entry;
    }
    return {};
}

} // namespace

OMGlossaAPIFactory::OMGlossaAPIFactory() = default;

OMGlossaAPIFactory::~OMGlossaAPIFactory() = default;

int OMGlossaAPIFactory::GetCharacterSetNumber(const std::string& encoding)
{
    // The index itself is the result: "KOI8-R" gives 14, and an empty or unlisted name falls
    // through to 1.
    for (int i = 0; i < kCharacterSetCount; ++i)
        if (encoding == kCharacterSetNames[i].mDictionaryName)
            return i;
    return kLatin1;
}

// Fills both directions for a set once and reuses them. characterSet must be a valid index, as it
// is not checked here; both converters see to that. The reference stays good when other sets are
// added, because std::map does not move its elements.
const OMGlossaAPIFactory::ByteTables& OMGlossaAPIFactory::GetByteTables(int characterSet)
{
    auto found = mByteTables.find(characterSet);
    if (found != mByteTables.end())
        return found->second;
    const char* name = kCharacterSetNames[characterSet].mIconvName;
    ByteTables tables;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<char>(b);
        if (b < 128) {
            tables.mFromMacRoman[b] = byte;
            tables.mToMacRoman[b] = byte;
            continue;
        }
        // A character the other side lacks becomes "?".
        const std::string there = Iconv(OVMacRoman::ToUtf8(std::string(1, byte)), "UTF-8", name);
        // Mac OS Roman 0x8E (é) becomes C3 A9 in UTF-8 and then 0xE9 in ISO 8859-1: one byte, so
        // it is stored. An empty result means that the conversion failed.
        tables.mFromMacRoman[b] = there.size() == 1 ? there[0] : '?';
        // The way back starts from the set's own byte: 0xE9 in ISO 8859-1 gives 0x8E. A byte the
        // set leaves undefined gives "?".
        const std::string utf8 = Iconv(std::string(1, byte), name, "UTF-8");
        const std::string roman = utf8.empty() ? std::string("?") : OVMacRoman::FromUtf8(utf8);
        tables.mToMacRoman[b] = roman.size() == 1 ? roman[0] : '?';
    }
    return mByteTables.emplace(characterSet, tables).first->second;
}

std::string OMGlossaAPIFactory::FromMacRoman(const std::string& text, int characterSet)
{
    if (characterSet == kUtf8)
        return OVMacRoman::ToUtf8(text);
    // An unknown number counts as ISO 8859-1, which also keeps the index in GetByteTables within
    // the array.
    if (characterSet < 0 || characterSet >= kCharacterSetCount)
        characterSet = kLatin1;
    const ByteTables& tables = GetByteTables(characterSet);
    std::string converted(text);
    // The cast to unsigned char matters where char is signed: byte 0x8E would otherwise be a
    // negative index.
    for (char& c : converted)
        c = tables.mFromMacRoman[static_cast<unsigned char>(c)];
    return converted;
}

std::string OMGlossaAPIFactory::ToMacRoman(const std::string& text, int characterSet)
{
    if (characterSet == kUtf8)
        return OVMacRoman::FromUtf8(text);
    if (characterSet < 0 || characterSet >= kCharacterSetCount)
        characterSet = kLatin1;
    const ByteTables& tables = GetByteTables(characterSet);
    std::string converted(text);
    for (char& c : converted)
        c = tables.mToMacRoman[static_cast<unsigned char>(c)];
    return converted;
}

std::unique_ptr<OVGlossaSpeller> OMGlossaAPIFactory::OpenSpeller(const std::string& folderPath)
{
    const std::filesystem::path affix = FindPair(folderPath, ".aff", ".dic", false);
    if (affix.empty())
        return nullptr;
    std::filesystem::path dictionary = affix;
    dictionary.replace_extension(".dic");
    return std::make_unique<OMGlossaSpeller>(affix.string(), dictionary.string());
}

std::unique_ptr<OVGlossaThesaurus> OMGlossaAPIFactory::OpenThesaurus(const std::string& folderPath)
{
    const std::filesystem::path index = FindPair(folderPath, ".idx", ".dat", true);
    if (index.empty())
        return nullptr;
    std::filesystem::path data = index;
    data.replace_extension(".dat");
    auto thesaurus = std::make_unique<OMGlossaThesaurus>(index.string(), data.string());
    // Both files may exist and still give no usable thesaurus; the object is then dropped, and the
    // caller gets null as if there were no files.
    if (!thesaurus->IsOpen())
        return nullptr;
    return thesaurus;
}

bool OMGlossaAPIFactory::HoldsThesaurus(const std::string& folderPath)
{
    // Looks only for the pair of files and opens neither, so true does not promise that
    // OpenThesaurus succeeds.
    return !FindPair(folderPath, ".idx", ".dat", true).empty();
}
