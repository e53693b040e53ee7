/*
 * Reads a zip archive from a stream, checks its structure and unpacks it to disk. ReadDirectory
 * has to succeed first: it finds the end record, turns the central directory into entries and lets
 * CheckLayout compare these with the local headers and with each other. Extract then makes the
 * target folder and has ExtractInto write folders and files, then links, drawing the bytes through
 * ReadEntry. The steps share the entry list, the flag that the directory was read, and the first
 * problem told by Fail, which ends the work by returning false up the call chain.
 */
#include "OVUpdateArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50U;
constexpr std::uint32_t kDirectorySignature = 0x02014B50U;
constexpr std::uint32_t kEndSignature = 0x06054B50U;
// The sizes of the records' fixed parts. Names, extra fields and comments follow them with lengths
// of their own, so a record's whole size is known only after its fixed part was read.
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kDirectoryHeaderSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kMaxCommentSize = 0xFFFF;
constexpr std::size_t kMaxNameSize = 1024;
// A link's target is a short relative path.
constexpr std::uint64_t kMaxLinkSize = 1024;
// Entries pass through memory in pieces of this size, so a large entry needs no buffer of its own
// length, and a piece always fits zlib's uInt counters.
constexpr std::size_t kArchiveBlockSize = 64 * 1024;

// Reads a little-endian number of up to four bytes, starting from the highest: 50 4B 05 06 gives
// 0x06054B50. It checks no bounds, so the caller must know that at + size lies within the bytes.
// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into the higher
// bits.
std::uint32_t ArchiveWord(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Decodes each character and checks its value as well as its byte pattern. For C3 A9 the lead
// gives 3 and one byte to follow, and (3 << 6) | 0x29 makes 0xE9, which is at least 0x80 and so
// passes. An empty text is valid.
bool IsValidUtf8(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int more = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            code = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // The lead and its following bytes must all be there: with more = 2, at least three bytes
        // have to be left. This keeps the loop below inside the text.
        if (text.size() - at <= static_cast<std::size_t>(more))
            return false;
        for (int i = 1; i <= more; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, values past Unicode's end and surrogates. C0 AF, for example,
        // decodes to 0x2F, a slash, but is below the least value 0x80 for two bytes; accepted, it
        // would be a second spelling of "/" that the split into parts does not see.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// The name's parts between slashes; a folder's final slash ends it.
std::vector<std::string> ArchiveNameParts(const std::string& name)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= name.size()) {
        const std::size_t slash = name.find('/', at);
        if (slash == std::string::npos) {
            parts.push_back(name.substr(at));
            break;
        }
        parts.push_back(name.substr(at, slash - at));
        at = slash + 1;
        // Stops before an empty part is added for the final slash: "a/b/" gives "a" and "b". Empty
        // parts elsewhere are kept, so "a//b" gives "a", "" and "b", and IsSafeName can refuse
        // them.
        if (at == name.size())
            break;
    }
    return parts;
}

// Gives a folder the same key and path whether or not its entry's name ends with a slash.
std::string WithoutFinalSlash(const std::string& name)
{
    return !name.empty() && name.back() == '/' ? name.substr(0, name.size() - 1) : name;
}

} // namespace

OVUpdateArchive::OVUpdateArchive(std::istream& in, std::uint64_t size, Limits limits)
    : mIn(in), mSize(size), mLimits(limits)
{}

OVUpdateArchive::OVUpdateArchive(std::istream& in, std::uint64_t size)
    : OVUpdateArchive(in, size, Limits())
{}

// Keeps the first problem, the one nearest the cause, when callers further up add a broader one.
// It always returns false so that a check can report and leave in one statement. ReadDirectory
// clears the text.
bool OVUpdateArchive::Fail(const std::string& problem)
{
    if (mProblem.empty())
        mProblem = problem;
    return false;
}

// Reads exactly size bytes or fails; a short read counts as a failure. The bound is tested by
// subtraction, as offset + size could wrap around. The stream's state is cleared first because an
// earlier short read leaves it failed, and later reads would then fail too.
bool OVUpdateArchive::ReadAt(std::uint64_t offset, std::size_t size, std::string& out)
{
    if (offset > mSize || size > mSize - offset)
        return Fail("an entry reaches past the end of the archive");
    out.assign(size, '\0');
    mIn.clear();
    mIn.seekg(static_cast<std::streamoff>(offset));
    mIn.read(out.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::size_t>(mIn.gcount()) != size)
        return Fail("the archive could not be read");
    return true;
}

// Serves for entry names and for link targets. The folder flag only allows one final slash: "a/"
// passes for a folder and fails for a file, while "a//" fails for both because of its empty part.
bool OVUpdateArchive::IsSafeName(const std::string& name, bool folder)
{
    if (name.empty() || name.size() > kMaxNameSize || name[0] == '/' || !IsValidUtf8(name))
        return false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '\\')
            return false;
    }
    if (name.back() == '/' && !folder)
        return false;
    for (const std::string& part : ArchiveNameParts(name))
        if (part.empty() || part == "." || part == "..")
            return false;
    return true;
}

// Starts afresh on each call. After a failure the entries parsed so far may remain in the list,
// but mRead stays false and Extract refuses to work with them.
bool OVUpdateArchive::ReadDirectory(const std::string& root)
{
    mEntries.clear();
    mProblem.clear();
    mRead = false;
    if (mSize < kEndSize)
        return Fail("the file is no zip archive");
    // The end record: the last one whose comment reaches the file's end.
    const std::uint64_t tailSize = std::min<std::uint64_t>(mSize, kEndSize + kMaxCommentSize);
    std::string tail;
    if (!ReadAt(mSize - tailSize, static_cast<std::size_t>(tailSize), tail))
        return false;
    std::size_t end = std::string::npos;
    // Searches backwards from the last place where a whole end record fits. The signature alone
    // may also occur inside a comment, so the comment's length must lead exactly to the file's end
    // as well. For a file of 22 bytes, at starts as 1 and the one place tried is 0.
    for (std::size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
        if (ArchiveWord(tail, at, 4) == kEndSignature &&
            at + kEndSize + ArchiveWord(tail, at + 20, 2) == tail.size()) {
            end = at;
            break;
        }
    }
    if (end == std::string::npos)
        return Fail("the file is no zip archive");
    const std::uint64_t endOffset = mSize - tailSize + end;
    const std::uint32_t disk = ArchiveWord(tail, end + 4, 2);
    const std::uint32_t directoryDisk = ArchiveWord(tail, end + 6, 2);
    const std::uint32_t countHere = ArchiveWord(tail, end + 8, 2);
    const std::uint32_t count = ArchiveWord(tail, end + 10, 2);
    const std::uint32_t directorySize = ArchiveWord(tail, end + 12, 4);
    const std::uint32_t directoryOffset = ArchiveWord(tail, end + 16, 4);
    if (disk != 0 || directoryDisk != 0 || countHere != count)
        return Fail("the archive spans several disks");
    // Fields filled with ones are zip's sign that the real values stand in a Zip64 record, which
    // is not read here; taken literally they would be wrong sizes and offsets.
    if (count == 0xFFFF || directorySize == 0xFFFFFFFFU || directoryOffset == 0xFFFFFFFFU)
        return Fail("the archive needs 64-bit sizes");
    if (count > mLimits.mMaxEntries)
        return Fail("the archive holds too many entries");
    // The sum is made in 64 bits, since two 32-bit values could wrap to a small number and pass.
    if (std::uint64_t{directoryOffset} + directorySize > endOffset)
        return Fail("the archive's directory overlaps its end");
    mDirectoryOffset = directoryOffset;

    std::string directory;
    if (!ReadAt(directoryOffset, directorySize, directory))
        return false;
    std::size_t at = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        // at never exceeds the directory's size, because it moves on only after the whole record
        // was found to fit; the subtraction therefore cannot wrap.
        if (directory.size() - at < kDirectoryHeaderSize ||
            ArchiveWord(directory, at, 4) != kDirectorySignature)
            return Fail("the archive's directory is damaged");
        const std::uint32_t madeBy = ArchiveWord(directory, at + 4, 2);
        const std::uint32_t flags = ArchiveWord(directory, at + 8, 2);
        Entry entry;
        entry.mMethod = static_cast<std::uint16_t>(ArchiveWord(directory, at + 10, 2));
        entry.mCrc = ArchiveWord(directory, at + 16, 4);
        entry.mPackedSize = ArchiveWord(directory, at + 20, 4);
        entry.mSize = ArchiveWord(directory, at + 24, 4);
        const std::size_t nameSize = ArchiveWord(directory, at + 28, 2);
        const std::size_t extraSize = ArchiveWord(directory, at + 30, 2);
        const std::size_t commentSize = ArchiveWord(directory, at + 32, 2);
        const std::uint32_t attributes = ArchiveWord(directory, at + 38, 4);
        entry.mHeaderOffset = ArchiveWord(directory, at + 42, 4);
        const std::size_t recordSize = kDirectoryHeaderSize + nameSize + extraSize + commentSize;
        if (directory.size() - at < recordSize)
            return Fail("the archive's directory is damaged");
        entry.mName = directory.substr(at + kDirectoryHeaderSize, nameSize);
        at += recordSize;

        // Bit 0 marks an encrypted entry and bit 6 strong encryption.
        if ((flags & 0x41) != 0)
            return Fail("an entry is encrypted");
        if (entry.mPackedSize == 0xFFFFFFFFU || entry.mSize == 0xFFFFFFFFU ||
            entry.mHeaderOffset == 0xFFFFFFFFU)
            return Fail("the archive needs 64-bit sizes");
        if (entry.mMethod != 0 && entry.mMethod != 8)
            return Fail("an entry is packed in an unknown way");
        // Method 0 stores the bytes as they are, so both sizes must be equal; method 8 is deflate,
        // where they may differ.
        if (entry.mMethod == 0 && entry.mPackedSize != entry.mSize)
            return Fail("an entry's sizes disagree");

        const bool folderName = !entry.mName.empty() && entry.mName.back() == '/';
        // Host system 3 is Unix, whose file mode stands in the upper 16 bits of the attributes:
        // 0x81ED0000 gives 0100755, a file with mode 0755. For other hosts, or a mode without a
        // type, the final slash decides between folder and file.
        if ((madeBy >> 8) == 3) {
            const std::uint32_t mode = attributes >> 16;
            switch (mode & 0170000U) {
            case 0:
                entry.mKind = folderName ? Kind::kFolder : Kind::kFile;
                break;
            case 0100000U:
                entry.mKind = Kind::kFile;
                // Drops set-user-ID, set-group-ID and sticky bits and the write permission of
                // group and others: 0666 becomes 0644.
                entry.mMode = mode & 0755U;
                break;
            case 0040000U:
                entry.mKind = Kind::kFolder;
                break;
            case 0120000U:
                entry.mKind = Kind::kLink;
                break;
            default:
                return Fail("an entry is neither a file, a folder nor a link");
            }
        } else {
            entry.mKind = folderName ? Kind::kFolder : Kind::kFile;
        }
        if (folderName && entry.mKind != Kind::kFolder)
            return Fail("an entry is named as a folder but is none");
        if (entry.mKind == Kind::kFolder && entry.mSize != 0)
            return Fail("a folder entry holds data");
        if (entry.mKind == Kind::kLink && entry.mSize > kMaxLinkSize)
            return Fail("a link is too long");
        if (!IsSafeName(entry.mName, entry.mKind == Kind::kFolder))
            return Fail("an entry's name would leave the update's folder");
        const std::vector<std::string> parts = ArchiveNameParts(entry.mName);
        // With the root "App", "App/readme" passes and "Other/readme" does not. A name of one part
        // is the top folder itself, so it must be a folder.
        if (parts.front() != root || (parts.size() == 1 && entry.mKind != Kind::kFolder))
            return Fail("an entry lies outside the update's folder");
        if (entry.mSize > mLimits.mMaxEntrySize)
            return Fail("an entry is too large");
        mEntries.push_back(std::move(entry));
    }
    return CheckLayout(root);
}

// Checks the entries against the local headers and against each other, and fills in mDataOffset,
// which ReadEntry depends on. mRead is set only when all of it holds.
bool OVUpdateArchive::CheckLayout(const std::string& /*root*/)
{
    std::uint64_t total = 0;
    for (Entry& entry : mEntries) {
        std::string header;
        if (!ReadAt(entry.mHeaderOffset, kLocalHeaderSize, header))
            return false;
        if (ArchiveWord(header, 0, 4) != kLocalHeaderSignature)
            return Fail("an entry's header is damaged");
        const std::size_t nameSize = ArchiveWord(header, 26, 2);
        const std::size_t extraSize = ArchiveWord(header, 28, 2);
        std::string name;
        if (!ReadAt(entry.mHeaderOffset + kLocalHeaderSize, nameSize, name))
            return false;
        if (name != entry.mName)
            return Fail("an entry's names disagree");
        // The extra field's length is taken from the local header because it may differ from the
        // directory's; with the directory's length the data could start at the wrong byte. Sizes
        // and CRC still come from the directory.
        entry.mDataOffset = entry.mHeaderOffset + kLocalHeaderSize + nameSize + extraSize;
        if (entry.mDataOffset > mDirectoryOffset ||
            entry.mPackedSize > mDirectoryOffset - entry.mDataOffset)
            return Fail("an entry reaches into the archive's directory");
        // Adds up the sizes the entries declare. That also limits what is really unpacked, because
        // ReadEntry stops an entry that yields more than it declares.
        total += entry.mSize;
        if (total > mLimits.mMaxTotalSize)
            return Fail("the archive unpacks too large");
    }
    // No two entries share bytes.
    std::vector<const Entry*> byOffset;
    for (const Entry& entry : mEntries)
        byOffset.push_back(&entry);
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Entry* a, const Entry* b) { return a->mHeaderOffset < b->mHeaderOffset; });
    // In order of offset, comparing neighbours is enough: if each entry starts at or after the end
    // of the one before, none can reach a later one. An entry at 0 with a 5-byte name, no extra
    // field and 100 packed bytes ends at 135, so the next may start at 135 but not at 134. Gaps
    // are allowed.
    for (std::size_t i = 1; i < byOffset.size(); ++i)
        if (byOffset[i]->mHeaderOffset <
            byOffset[i - 1]->mDataOffset + byOffset[i - 1]->mPackedSize)
            return Fail("two entries overlap");

    // Each name once; nothing below a file or a link.
    std::map<std::string, Kind> kinds;
    // Without the final slash, "a/b" and "a/b/" count as the same name, so a file and a folder
    // cannot both claim it.
    for (const Entry& entry : mEntries)
        if (!kinds.emplace(WithoutFinalSlash(entry.mName), entry.mKind).second)
            return Fail("an entry is stored twice");
    for (const Entry& entry : mEntries) {
        const std::string name = WithoutFinalSlash(entry.mName);
        // Looks up each parent: for "a/b/c" these are "a" and "a/b". A parent without an entry of
        // its own is accepted, and ExtractInto makes it when needed.
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1)) {
            const auto found = kinds.find(name.substr(0, slash));
            if (found != kinds.end() && found->second != Kind::kFolder)
                return Fail("an entry lies below a file or a link");
        }
    }
    mRead = true;
    return true;
}

// Works on entries whose mDataOffset was set by a successful ReadDirectory. The sink gets the
// pieces before the length and CRC of the whole are known, so a caller must discard what it
// received when this returns false.
bool OVUpdateArchive::ReadEntry(const Entry& entry,
                                const std::function<bool(const char*, std::size_t)>& sink)
{
    std::uint64_t left = entry.mPackedSize;
    std::uint64_t at = entry.mDataOffset;
    std::uint64_t produced = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    std::string input;
    std::vector<char> output(kArchiveBlockSize);
    // Both methods deliver through here. The length is counted before the sink is called, so a
    // piece that goes beyond the declared size is never handed on.
    const auto hand = [&](const char* bytes, std::size_t size) {
        produced += size;
        if (produced > entry.mSize)
            return Fail("an entry unpacks longer than it says");
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size));
        return sink(bytes, size) || Fail("an entry could not be written");
    };
    if (entry.mMethod == 0) {
        while (left > 0) {
            const auto size =
                static_cast<std::size_t>(std::min<std::uint64_t>(left, kArchiveBlockSize));
            if (!ReadAt(at, size, input) || !hand(input.data(), size))
                return false;
            at += size;
            left -= size;
        }
    } else {
        z_stream stream{};
        // The negative window size selects raw deflate: zip data has no zlib header or trailer,
        // and the CRC is checked separately below. From here on failures leave the loop rather
        // than the method, so that inflateEnd frees the stream's memory.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return Fail("an entry could not be unpacked");
        int state = Z_OK;
        bool sound = true;
        while (sound && state != Z_STREAM_END) {
            if (stream.avail_in == 0) {
                if (left == 0) {
                    sound = Fail("an entry's packed data ends early");
                    break;
                }
                const auto size =
                    static_cast<std::size_t>(std::min<std::uint64_t>(left, kArchiveBlockSize));
                if (!ReadAt(at, size, input)) {
                    sound = false;
                    break;
                }
                at += size;
                left -= size;
                stream.next_in = reinterpret_cast<Bytef*>(input.data());
                stream.avail_in = static_cast<uInt>(size);
            }
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = static_cast<uInt>(output.size());
            state = inflate(&stream, Z_NO_FLUSH);
            if (state != Z_OK && state != Z_STREAM_END) {
                sound = Fail("an entry's packed data is damaged");
                break;
            }
            const std::size_t made = output.size() - stream.avail_out;
            if (made > 0 && !hand(output.data(), made))
                sound = false;
        }
        // The compressed stream must end exactly with the entry's packed bytes; anything left, in
        // the buffer or still unread, is refused.
        if (sound && (stream.avail_in != 0 || left != 0))
            sound = Fail("an entry's packed data is longer than it says");
        inflateEnd(&stream);
        if (!sound)
            return false;
    }
    if (produced != entry.mSize)
        return Fail("an entry unpacks shorter than it says");
    if (crc != entry.mCrc)
        return Fail("an entry's check sum is wrong");
    return true;
}

// create_directory answers false without an error when the folder already exists, so that counts
// as a failure too. The method then returns before remove_all, which therefore deletes only a
// folder made by this call.
bool OVUpdateArchive::Extract(const std::string& folder)
{
    if (!mRead)
        return Fail("the archive's directory was not read");
    std::error_code error;
    if (!std::filesystem::create_directory(folder, error) || error)
        return Fail("the update's folder could not be made");
    if (ExtractInto(folder))
        return true;
    std::filesystem::remove_all(folder, error);
    return false;
}

bool OVUpdateArchive::ExtractInto(const std::string& folder)
{
    const std::filesystem::path base(folder);
    std::error_code error;
    // Folders and files first: no link exists yet that a path could pass.
    for (const Entry& entry : mEntries) {
        const std::filesystem::path path = base / WithoutFinalSlash(entry.mName);
        if (entry.mKind == Kind::kFolder) {
            // Only the error counts, not the result: false without an error means the folder is
            // already there, for instance made earlier as a file's parent.
            std::filesystem::create_directories(path, error);
            if (error)
                return Fail("a folder of the update could not be made");
            continue;
        }
        if (entry.mKind != Kind::kFile)
            continue;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error)
            return Fail("a folder of the update could not be made");
        // O_EXCL refuses a name that already exists, even where the file system treats two
        // different names as one, and O_NOFOLLOW refuses a link in the last part of the path. The
        // file is private to its owner while being written; its own mode is set afterwards.
        const int file =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0)
            return Fail("a file of the update could not be made");
        const bool written = ReadEntry(entry, [file](const char* bytes, std::size_t size) {
            // write may take only part of the bytes, so the loop goes on with the rest. An
            // interrupted call is repeated; any other error, or no progress, stops ReadEntry
            // through the sink's false.
            while (size > 0) {
                const ssize_t done = ::write(file, bytes, size);
                if (done < 0 && errno == EINTR)
                    continue;
                if (done <= 0)
                    return false;
                bytes += done;
                size -= static_cast<std::size_t>(done);
            }
            return true;
        });
        const bool closed =
            ::fchmod(file, static_cast<mode_t>(entry.mMode | 0400)) == 0 && ::close(file) == 0;
        if (!written || !closed)
            return Fail("a file of the update could not be written");
    }
    for (const Entry& entry : mEntries) {
        if (entry.mKind != Kind::kLink)
            continue;
        // The target is an entry's content, not part of the directory, so it can be checked only
        // now. It is collected in memory, which ReadDirectory has limited to kMaxLinkSize bytes.
        // An empty target is refused by IsSafeName.
        std::string target;
        if (!ReadEntry(entry, [&target](const char* bytes, std::size_t size) {
                target.append(bytes, size);
                return true;
            }))
            return false;
        // Relative and downward only: the link stays inside the folder.
        if (!IsSafeName(target, false))
            return Fail("a link points out of the update's folder");
        const std::filesystem::path path = base / entry.mName;
        // Links made earlier in this loop already exist here, but CheckLayout has refused entries
        // that lie below a link. symlink fails if the name is taken, so nothing is replaced.
        std::filesystem::create_directories(path.parent_path(), error);
        if (error || ::symlink(target.c_str(), path.c_str()) != 0)
            return Fail("a link of the update could not be made");
    }
    return true;
}
