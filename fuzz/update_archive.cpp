// The update archive as the updater unpacks it: its directory read and
// checked, then, when it passes, every entry unpacked into a fresh
// temporary folder. Nothing may land beside the target, a link may not
// point out of it, and a refused archive leaves no folder behind.

#include "FuzzSupport.h"
#include "OVUpdateArchive.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

// Removes the folder and all below it when it goes.
struct UpdateArchiveFuzzFolder
{
    std::filesystem::path mPath;
    ~UpdateArchiveFuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    // Small limits keep each input quick; the checks are the same.
    OVUpdateArchive::Limits limits;
    limits.mMaxEntrySize = 1 << 20;
    limits.mMaxTotalSize = 4 << 20;
    limits.mMaxEntries = 256;
    OVUpdateArchive archive(in, bytes.size(), limits);
    if (!archive.ReadDirectory("OrvaneUpdate")) {
        if (archive.GetProblem().empty())
            std::abort();
        return 0;
    }
    for (const OVUpdateArchive::Entry& entry : archive.GetEntries())
        if (!OVUpdateArchive::IsSafeName(entry.mName,
                                         entry.mKind == OVUpdateArchive::Kind::kFolder) ||
            entry.mName.rfind("OrvaneUpdate", 0) != 0)
            std::abort();

    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvane-fuzz-archive-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data()))
        return 0;
    const UpdateArchiveFuzzFolder root{buffer.data()};
    const std::filesystem::path target = root.mPath / "unpacked";
    const bool unpacked = archive.Extract(target.string());
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root.mPath, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string inside = it->path().lexically_relative(root.mPath).string();
        // Everything lies in the target's one top folder.
        if (inside != "unpacked" && inside != "unpacked/OrvaneUpdate" &&
            inside.rfind("unpacked/OrvaneUpdate/", 0) != 0)
            std::abort();
        if (it->is_symlink()) {
            const std::string to = std::filesystem::read_symlink(it->path(), error).string();
            if (!OVUpdateArchive::IsSafeName(to, false))
                std::abort();
            it.disable_recursion_pending();
        }
    }
    // A refused archive leaves nothing.
    if (!unpacked && std::filesystem::exists(target))
        std::abort();
    return 0;
}
