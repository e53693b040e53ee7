/*
 * Builds and searches a names file made of a per-letter index followed by length-prefixed,
 * scrambled names. A search uses the first letter of the prefix to pick a byte range from the
 * index, then reads the records in it one by one and compares them without regard to case. Build
 * writes the index twice, first to reserve its space and at the end with the offsets gathered
 * while writing the names. Both directions share the scrambling and the index layout, so a change
 * to either needs a rebuilt file.
 */
#include "OVNameDatabase.h"

#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVException.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileStream.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVUserLiason.h"
#include "OVWaitCursor.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

// Four bytes come before the 26 four-byte offsets, so the names start at 4 + 4 * 26 = 108.
// SearchStream rejects smaller offsets.
constexpr std::int32_t kNameIndexEnd = 4 + 4 * OVNameDatabase::kLetterCount;

char NameUpperCased(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Only ASCII is changed; bytes from 128 up, such as those of UTF-8 sequences, pass through and
    // must match exactly.
    return byte < 128 ? static_cast<char>(std::toupper(byte)) : c;
}

int NameLetterOf(char c)
{
    const char upper = NameUpperCased(c);
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

void BeepForName()
{
    if (OVUserLiason* liaison = OVUserLiason::Instance())
        liaison->Beep(0);
}

} // namespace

OVNameDatabase::OVNameDatabase() : OVStreamObject(-1)
{
    std::fill(std::begin(mLetterIndex), std::end(mLetterIndex), -1);
}

void OVNameDatabase::Read(OVIStream& stream)
{
    for (std::int32_t& offset : mLetterIndex)
        stream.ReadLong(offset);
}

void OVNameDatabase::Write(OVOStream& stream)
{
    for (std::int32_t offset : mLetterIndex)
        stream.WriteLong(offset);
}

OVFile OVNameDatabase::GetDatabaseFile()
{
    OVDirectoryFactory& folders = *OVDirectoryFactory::Instance();
    OVDirectory data = folders.GetDataDirectory();
    OVFile shipped(data.GetSubdirectory("Names"), kFileName);
    if (OVFileSpec(shipped.GetPath()).Exists())
        return shipped;
    // A program run from its build tree reads the source's data folder; the
    // build step leaves the file beside the program instead.
    OVFile built(folders.GetExecutableDirectory().GetSubdirectory("Names"), kFileName);
    // With neither file present the shipped path is still answered, and FindNamesIn then finds no
    // file there and returns no names.
    return OVFileSpec(built.GetPath()).Exists() ? built : shipped;
}

std::string OVNameDatabase::Unscramble(const std::string& text)
{
    std::string result = text;
    // Exclusive-or undoes itself: "A" is 0x41, 0x41 ^ 0xA7 is 0xE6, and 0xE6 ^ 0xA7 is 0x41 again.
    for (char& c : result)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleValue);
    return result;
}

void OVNameDatabase::SetLetterOffset(const std::string& name, std::int32_t offset)
{
    if (name.empty() || name.front() < 'A' || name.front() > 'Z')
        return;
    std::int32_t& entry = mLetterIndex[name.front() - 'A'];
    // Only the first name of a letter sets the entry, so it marks where that letter's group
    // starts.
    if (entry == -1)
        entry = offset;
}

std::pair<std::int32_t, std::int32_t> OVNameDatabase::GetLetterRange(char c) const
{
    const int letter = NameLetterOf(c);
    if (letter < 0)
        return kNotALetter;
    std::int32_t end = -1;
    // Letters without names are skipped: with B at -1 and C at 900, the range of "A" ends at 900.
    // For "Z" the loop never runs and the end stays -1.
    for (int next = letter + 1; next < kLetterCount && end == -1; ++next)
        end = mLetterIndex[next];
    return {mLetterIndex[letter], end};
}

std::vector<std::string> OVNameDatabase::FindNames(const std::string& prefix)
{
    if (!OVDirectoryFactory::Instance())
        return {};
    return FindNamesIn(GetDatabaseFile(), prefix);
}

std::vector<std::string> OVNameDatabase::FindNamesIn(const OVFile& file, const std::string& prefix)
{
    std::vector<std::string> names;
    if (prefix.empty())
        return names;
    if (NameLetterOf(prefix.front()) < 0) {
        BeepForName();
        return names;
    }
    const OVWaitCursor wait;
    try {
        if (!file.IsFile())
            return names;
        OVFileStream bytes(file, OVFileStream::kReadMode);
        OVIStream stream(bytes);
        return SearchStream(stream, prefix);
    } catch (const OVException&) {
        // A file that cannot be opened holds no names.
    }
    return names;
}

std::vector<std::string> OVNameDatabase::SearchStream(OVIStream& stream, const std::string& prefix)
{
    std::vector<std::string> names;
    if (prefix.empty() || NameLetterOf(prefix.front()) < 0)
        return names;
    std::string upperPrefix = prefix;
    std::transform(upperPrefix.begin(), upperPrefix.end(), upperPrefix.begin(), NameUpperCased);
    try {
        OVNameDatabase database;
        stream.ReadObject(database);
        const std::int32_t size = stream.GetSize();
        // Offsets that point outside the names are no offsets at all.
        for (std::int32_t& offset : database.mLetterIndex)
            if (offset < kNameIndexEnd || offset >= size)
                offset = -1;
        const auto [start, end] = database.GetLetterRange(prefix.front());
        // Without an offset the search starts where ReadObject left the stream. Names of other
        // letters may then be read, but the prefix comparison drops them.
        if (start != -1)
            stream.SetPosition(start);
        // An end of -1 means that no later letter has names, so the range runs to the end of the
        // data.
        const std::int32_t limit = end == -1 ? size : end;
        while (!stream.IsAtEnd() && stream.GetPosition() < limit) {
            // A length the data cannot hold is damage: the search ends.
            std::int32_t length = -1;
            stream.ReadLong(length);
            // Checked before the string is allocated: with size 1000 and position 990, a length of
            // 11 exceeds the 10 bytes left and ends the search.
            if (length < 0 || length > size - stream.GetPosition())
                break;
            std::string stored(static_cast<std::size_t>(length), '\0');
            stream.ReadBytes(stored.data(), length);
            const std::string name = Unscramble(stored);
            if (name.empty() || name.size() < upperPrefix.size())
                continue;
            // Only this copy is upper-cased; the name goes into the result in its stored case.
            std::string head = name.substr(0, upperPrefix.size());
            std::transform(head.begin(), head.end(), head.begin(), NameUpperCased);
            if (head == upperPrefix)
                names.push_back(name);
        }
    } catch (const OVException&) {
        // Damage stops the search; the names before it stand.
    }
    return names;
}

void OVNameDatabase::Build(const OVFile& source, const OVFile& destination)
{
    std::ifstream in(source.GetPath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    std::string line;
    const auto keep = [&names, &line] {
        // For a line of blanks alone find_last_not_of answers npos, and npos + 1 wraps to 0, so
        // the whole line is erased and then skipped.
        line.erase(line.find_last_not_of("\t\r ") + 1);
        if (!line.empty())
            names.push_back(line);
        line.clear();
    };
    for (char c : text) {
        if (c == '\n')
            keep();
        else
            line.push_back(c);
    }
    // Keeps a last line that has no newline after it; when there was one, the line is empty and is
    // skipped.
    keep();

    // A new, empty file for the stream to write.
    std::ofstream(destination.GetPath(), std::ios::binary | std::ios::trunc).close();
    OVFileStream bytes(destination, OVFileStream::kWriteMode);
    OVOStream stream(bytes);
    OVNameDatabase database;
    // Every offset is still -1 here. This copy reserves the space, so that the names land at their
    // final positions.
    stream.WriteObject(database);
    for (const std::string& name : names) {
        // The position is taken before the write, so the offset points at the record's length,
        // where SearchStream starts reading.
        database.SetLetterOffset(name, stream.GetPosition());
        stream.WriteStdString(Unscramble(name));
    }
    // The finished index overwrites the first copy exactly, since it has the same 26 offsets
    // whatever their values.
    stream.SetPosition(0);
    stream.WriteObject(database);
    bytes.Flush();
}
