/*
 * Builds and splits location strings as text; the one question put to the system is the current
 * folder, for relative paths. Neither links nor "." and ".." are resolved, so one file can have
 * several different locations. MakeLocationPath and AppendPathComponent strip trailing separators,
 * which the splitting functions rely on to find the last component.
 */
#include "OMPathUtilities.h"

#include "OVNumberText.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <vector>

namespace {

std::string StripTrailingSeparators(std::string path)
{
    // Stopping at one character keeps the root: "//" becomes "/", not "".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string GetCurrentFolder()
{
    std::vector<char> buffer(PATH_MAX);
    while (!::getcwd(buffer.data(), buffer.size())) {
        // ERANGE means the buffer was too small, so it is doubled; other errors, such as a deleted
        // current folder, give "".
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace

std::string MakeLocationPath(const std::string& path)
{
    if (path.empty())
        return path;
    if (path.front() == '/')
        return StripTrailingSeparators(path);
    const std::string folder = GetCurrentFolder();
    if (folder.empty())
        return StripTrailingSeparators(path);
    return StripTrailingSeparators(AppendPathComponent(folder, path));
}

std::string AppendPathComponent(const std::string& location, const std::string& name)
{
    if (location.empty())
        return std::string();
    if (name.empty())
        return location;
    // The general form below would give "//name" for the root.
    if (location == "/")
        return StripTrailingSeparators("/" + name);
    return StripTrailingSeparators(location + "/" + name);
}

std::string DeleteLastPathComponent(const std::string& location)
{
    if (location.empty() || location == "/")
        return std::string();
    const std::string::size_type slash = location.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // For "/a" the slash at 0 is the root itself, so it is kept; "/a/b" gives "/a".
    if (slash == 0)
        return "/";
    return location.substr(0, slash);
}

std::string GetLastPathComponent(const std::string& location)
{
    if (location.empty() || location == "/")
        return location;
    const std::string::size_type slash = location.rfind('/');
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

bool FileURLToPath(const std::string& text, std::string& path)
{
    static const std::string kScheme = "file:";
    if (text.size() < kScheme.size())
        return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i])
            return false;
    }
    std::string rest = text.substr(kScheme.size());
    if (rest.compare(0, 2, "//") == 0) {
        // Only the local host names a file on this machine.
        const std::string::size_type slash = rest.find('/', 2);
        // For "//localhost/a" slash is 11, so the host is 9 characters; "///a" gives slash 2 and
        // an empty host.
        const std::string host = rest.substr(2, slash == std::string::npos ? slash : slash - 2);
        if (!host.empty() && host != "localhost")
            return false;
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    if (rest.empty() || rest.front() != '/')
        return false;

    std::string decoded;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            decoded += rest[i];
            continue;
        }
        // Both digits must be present: "/a%2" has size 4 and i is 2, so it is refused.
        if (i + 2 >= rest.size())
            return false;
        const int high = HexDigitValue(rest[i + 1]);
        const int low = HexDigitValue(rest[i + 2]);
        if (high < 0 || low < 0)
            return false;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // Written only on success, so a false return leaves the caller's path unchanged.
    path = StripTrailingSeparators(decoded);
    return true;
}
