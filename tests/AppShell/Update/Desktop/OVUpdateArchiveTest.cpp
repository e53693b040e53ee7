/*
 * Builds zip archives in memory and runs each through one reader in a fixed order: ReadDirectory
 * with the top folder's name, then Extract into a folder of the test's own. A sound archive has to
 * give back exactly its tree, contents, link and file mode. The refused ones come as a table of
 * cases run through a single loop, where either step may refuse, but a problem text must be set
 * and the temporary folder must stay empty.
 */
#include "OVUpdateArchive.h"

#include "FileTestSupport.h"
#include "UpdateArchiveSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Packs the bytes as a raw deflate stream: the negative window bits leave out the zlib header and
// trailer, which is the form zip's method 8 stores.
std::string ArchiveDeflated(const std::string& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is taken after the init, as it depends on the level and window set there. With
    // room for the worst case, the single deflate call with Z_FINISH can complete the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Lists everything below the folder by relative path. Links to folders are listed but not entered,
// and a folder that cannot be opened gives an empty set instead of throwing.
std::set<std::string> ArchiveTreeOf(const std::filesystem::path& folder)
{
    std::set<std::string> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        found.insert(it->path().lexically_relative(folder).string());
    return found;
}

std::string ArchiveFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A regular file with mode 0644, stored unpacked (method 0). Packed entries are written out in
// full in the tests, since they also carry the unpacked text.
UpdateZipEntry ArchiveFileEntry(const std::string& name, const std::string& bytes)
{
    return UpdateZipEntry{name, bytes, 0100644U, 0, std::string()};
}

} // namespace

TEST(OVUpdateArchiveTest, ASoundArchiveUnpacksFilesFoldersAndInwardLinks)
{
    const std::string text(20000, 'x');
    // The mode's upper bits tell the kinds apart: 0100000 is a file, 040000 a folder and 0120000 a
    // link, whose bytes are its target. "packed.txt" is relative to the link's own folder, so it
    // stays inside.
    const std::string archive = MakeUpdateZipEntries({
        ArchiveFileEntry("OrvaneUpdate/runUpdater.sh", "#!/bin/sh\n"),
        {"OrvaneUpdate/lib/", "", 040755U, 0, std::string()},
        {"OrvaneUpdate/lib/packed.txt", ArchiveDeflated(text), 0100600U, 8, text},
        {"OrvaneUpdate/lib/current", "packed.txt", 0120777U, 0, std::string()},
    });
    StTemporaryFolder folder;
    std::istringstream in(archive);
    OVUpdateArchive reader(in, archive.size());
    ASSERT_TRUE(reader.ReadDirectory("OrvaneUpdate")) << reader.GetProblem();
    const std::filesystem::path target = std::filesystem::path(folder.GetPath()) / "unpacked";
    ASSERT_TRUE(reader.Extract(target.string())) << reader.GetProblem();
    // Comparing whole sets also catches anything extra. "OrvaneUpdate" has no entry of its own in
    // the archive, so it has to come from the paths below it.
    EXPECT_EQ(
        ArchiveTreeOf(target),
        (std::set<std::string>{"OrvaneUpdate", "OrvaneUpdate/runUpdater.sh", "OrvaneUpdate/lib",
                               "OrvaneUpdate/lib/packed.txt", "OrvaneUpdate/lib/current"}));
    EXPECT_EQ(ArchiveFileText(target / "OrvaneUpdate/lib/packed.txt"), text);
    EXPECT_TRUE(std::filesystem::is_symlink(target / "OrvaneUpdate/lib/current"));
    // 0600 is what remains of the entry's 0100600 without its file type bits.
    EXPECT_EQ(std::filesystem::status(target / "OrvaneUpdate/lib/packed.txt").permissions(),
              std::filesystem::perms(0600));
}

// Each archive is refused whole; where its directory reads, unpacking it
// leaves nothing behind and writes nothing beside the target.
TEST(OVUpdateArchiveTest, ArchivesThatWouldWriteOutsideOrLieAboutThemselvesAreRefused)
{
    const std::string text(5000, 'y');
    const std::string packed = ArchiveDeflated(text);
    const std::string good = MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/a", "aaaa")});
    std::string overflowing = good;
    // The entry's packed size in the directory, past the directory itself.
    const std::size_t directory = good.find("PK\x01\x02");
    // The size is at offset 20 of the directory's entry, low byte first, so the 4 bytes of "aaaa"
    // are announced as 127.
    overflowing[directory + 20] = '\x7F';
    // Ten bytes cannot hold even the record that ends a zip archive, which takes 22.
    std::string tooShort = good.substr(0, 10);
    struct Case
    {
        const char* mWhat;
        std::string mArchive;
    };
    // Most bad names still start with "OrvaneUpdate", so checking the prefix alone would let them
    // pass. The bytes C0 AF are an overlong form of "/". The link "../../x" climbs from
    // OrvaneUpdate to the target and then out of it. The entry that unpacks too long announces 100
    // bytes, while its stream holds 5000.
    const std::vector<Case> cases{
        {"not a zip archive", "not a zip archive"},
        {"too short", tooShort},
        {"\"..\" in a name", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/../evil", "x")})},
        {"\"..\" as the whole rest",
         MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/..", "x")})},
        {"an absolute path", MakeUpdateZipEntries({ArchiveFileEntry("/OrvaneUpdate/evil", "x")})},
        {"outside the top folder", MakeUpdateZipEntries({ArchiveFileEntry("Other/evil", "x")})},
        {"a backslash", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate\\..\\evil", "x")})},
        {"an empty part", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate//evil", "x")})},
        {"invalid UTF-8", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/\xC0\xAF", "x")})},
        {"a control character", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/a\nb", "x")})},
        {"a link out", MakeUpdateZipEntries({{"OrvaneUpdate/out", "../../x", 0120777U, 0, ""}})},
        {"a link to an absolute path",
         MakeUpdateZipEntries({{"OrvaneUpdate/out", "/etc/passwd", 0120777U, 0, ""}})},
        {"a file below a link",
         MakeUpdateZipEntries({{"OrvaneUpdate/out", "inside", 0120777U, 0, ""},
                               ArchiveFileEntry("OrvaneUpdate/out/evil", "x")})},
        {"a file below a file", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/a", "x"),
                                                      ArchiveFileEntry("OrvaneUpdate/a/b", "x")})},
        {"a name twice", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/a", "x"),
                                               ArchiveFileEntry("OrvaneUpdate/a", "y")})},
        {"a device", MakeUpdateZipEntries({{"OrvaneUpdate/dev", "", 0020644U, 0, ""}})},
        {"overlapping entries", MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/a", "aaaa"),
                                                      ArchiveFileEntry("OrvaneUpdate/b", "bbbb")},
                                                     {0, 10})},
        {"an entry past the directory", overflowing},
        {"a packed entry that unpacks longer than it says",
         MakeUpdateZipEntries({{"OrvaneUpdate/p", packed, 0100644U, 8, text.substr(0, 100)}})},
        {"a packed entry cut short",
         MakeUpdateZipEntries(
             {{"OrvaneUpdate/p", packed.substr(0, packed.size() / 2), 0100644U, 8, text}})},
        {"a wrong check sum",
         [] {
             std::string archive =
                 MakeUpdateZipEntries({ArchiveFileEntry("OrvaneUpdate/a", "aaaa")});
             archive[archive.find("aaaa")] = 'b';
             return archive;
         }()},
    };
    for (const Case& each : cases) {
        StTemporaryFolder folder;
        const std::filesystem::path base(folder.GetPath());
        std::istringstream in(each.mArchive);
        OVUpdateArchive reader(in, each.mArchive.size());
        const bool read = reader.ReadDirectory("OrvaneUpdate");
        // Extract runs only after the directory was read, so a refusal at either step leaves this
        // false.
        const bool unpacked = read && reader.Extract((base / "unpacked").string());
        EXPECT_FALSE(unpacked) << each.mWhat;
        EXPECT_FALSE(reader.GetProblem().empty()) << each.mWhat;
        // Lists the parent of the target, so a stray file beside "unpacked" fails the case, and so
        // does an empty "unpacked" left behind.
        EXPECT_TRUE(ArchiveTreeOf(base).empty()) << each.mWhat << ": " << reader.GetProblem();
    }
    // The absolute path case would land here, outside the temporary folder, where the listing
    // above could not see it.
    EXPECT_FALSE(std::filesystem::exists("/OrvaneUpdate"));
}
