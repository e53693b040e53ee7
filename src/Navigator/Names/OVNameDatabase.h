#pragma once

#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class OVFile;
class OVIStream;

// The shipped names the writer picks character names from: the file "Name
// Database.ovdat" holds a per-letter index (this object: 26 offsets, "A"
// first, -1 for a letter without names), then every name as an int32 length
// and its bytes, grouped by first letter, each byte scrambled.
class OVNameDatabase : public OVStreamObject
{
public:
    static constexpr const char* kFileName = "Name Database.ovdat";
    static constexpr int kLetterCount = 26;
    // Scrambles and unscrambles every stored name byte; the build step and
    // the search share it.
    static constexpr unsigned char kScrambleValue = 0xA7;
    // What GetLetterRange answers for a character that is not a letter.
    static constexpr std::pair<std::int32_t, std::int32_t> kNotALetter{2147483647, 0};

    OVNameDatabase();

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // "Name Database.ovdat" in the "Names" folder of the program's data
    // folder; when that is missing, the one in the "Names" folder beside the
    // program (where the build step makes it), if there is one. Nothing is
    // created.
    static OVFile GetDatabaseFile();
    // Every byte exclusive-or the scramble value (which also scrambles).
    static std::string Unscramble(const std::string& text);

    std::int32_t GetLetterOffset(int letter) const { return mLetterIndex[letter]; }
    // Sets the entry of the name's first letter ("A" to "Z") when it is -1.
    void SetLetterOffset(const std::string& name, std::int32_t offset);
    // The letter's offset and the next letter's offset that is not -1 (-1
    // when none is); kNotALetter for a character outside "A" to "Z" in
    // either case.
    std::pair<std::int32_t, std::int32_t> GetLetterRange(char c) const;

    // The names of the shipped file that begin with the prefix, ignoring
    // case, in their stored case and file order.
    static std::vector<std::string> FindNames(const std::string& prefix);
    // The same search in any names file. An empty prefix finds nothing; one
    // whose first character is not a letter beeps and finds nothing; a
    // missing or unreadable file finds nothing. A damaged file answers the
    // names found before the damage, and index offsets outside the names
    // read as -1.
    static std::vector<std::string> FindNamesIn(const OVFile& file, const std::string& prefix);
    // The search over a names file's bytes from their start, without the
    // beep.
    static std::vector<std::string> SearchStream(OVIStream& stream, const std::string& prefix);

    // Makes the names file at the destination from the source's lines
    // (trailing tabs, returns and spaces removed, empty lines skipped), in
    // their order. Names must start with "A" to "Z", grouped by letter in
    // alphabetical order; any other name is stored but not indexed.
    static void Build(const OVFile& source, const OVFile& destination);

private:
    std::int32_t mLetterIndex[kLetterCount];
};
