#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// The update's zip archive, read with suspicion although it is signed: its
// directory is checked whole before a byte is written. Every entry must lie
// inside one named top folder, with a relative name of valid UTF-8 without
// ".", ".." or empty parts; entries may not overlap, reach past the
// directory, be encrypted or too large, nor be stored twice or below a file
// or a link. A link must point down, never out. Unpacking then writes
// files first and links last, each new, never through a link.
class OVUpdateArchive
{
public:
    enum class Kind
    {
        kFile,
        kFolder,
        kLink
    };

    struct Limits
    {
        std::uint64_t mMaxEntrySize = 512ULL * 1024 * 1024;
        std::uint64_t mMaxTotalSize = 1024ULL * 1024 * 1024;
        std::size_t mMaxEntries = 20000;
    };

    struct Entry
    {
        std::string mName;
        Kind mKind = Kind::kFile;
        // Permission bits of a file; 0644 unless the archive was made on Unix.
        std::uint32_t mMode = 0644;
        std::uint16_t mMethod = 0;
        std::uint32_t mCrc = 0;
        std::uint64_t mPackedSize = 0;
        std::uint64_t mSize = 0;
        std::uint64_t mHeaderOffset = 0;
        std::uint64_t mDataOffset = 0;
    };

    // The archive's bytes are read from the stream, which holds size of
    // them and must outlive the reader.
    OVUpdateArchive(std::istream& in, std::uint64_t size, Limits limits);
    explicit OVUpdateArchive(std::istream& in, std::uint64_t size);

    // Reads and checks the whole directory; every entry must lie in the top
    // folder root. False with the problem told.
    bool ReadDirectory(const std::string& root);
    const std::vector<Entry>& GetEntries() const { return mEntries; }

    // Hands the entry's bytes to the sink in pieces, inflated, checking
    // their length and CRC; the sink may stop the reading by answering
    // false.
    bool ReadEntry(const Entry& entry, const std::function<bool(const char*, std::size_t)>& sink);

    // Unpacks the checked entries into the folder, which must not exist yet
    // (its parent must). On a failure the folder is removed again.
    bool Extract(const std::string& folder);

    const std::string& GetProblem() const { return mProblem; }

    // A relative name of valid UTF-8 without control characters,
    // backslashes, or ".", ".." and empty parts (a folder's final "/"
    // aside).
    static bool IsSafeName(const std::string& name, bool folder);

private:
    bool Fail(const std::string& problem);
    bool ReadAt(std::uint64_t offset, std::size_t size, std::string& out);
    bool CheckLayout(const std::string& root);
    bool ExtractInto(const std::string& folder);

    std::istream& mIn;
    std::uint64_t mSize;
    Limits mLimits;
    std::vector<Entry> mEntries;
    std::uint64_t mDirectoryOffset = 0;
    bool mRead = false;
    std::string mProblem;
};
