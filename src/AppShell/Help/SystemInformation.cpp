/*
 * Collects facts about the computer from text files and uname into a labelled report. Two small
 * readers handle the two file formats and answer an empty string for a file or key that is
 * missing, so GatherSystemInformation can leave out a line without treating it as an error. The
 * version and extra lines are added last, once at least one fact has been found.
 */
#include "SystemInformation.h"

#include "SupportLinks.h"

#include <fstream>
#include <sstream>

#include <sys/utsname.h>

namespace {

// The value of "key=value" lines (os-release), quotes taken off.
std::string OsReleaseValue(const std::string& file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The key must start the line and be followed directly by the equals sign, so NAME does
        // not match PRETTY_NAME and VERSION does not match VERSION_ID.
        if (line.compare(0, key.size() + 1, key + "=") != 0)
            continue;
        std::string value = line.substr(key.size() + 1);
        // At least two characters are needed, so a lone quote is kept and an empty value is not
        // asked for its first character.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::string();
}

// The value of "key : value" lines (/proc files), blanks trimmed; counts
// how many lines carry the key.
std::string ProcValue(const std::string& file, const std::string& key, int* count = nullptr)
{
    std::ifstream in(file);
    std::string line;
    std::string first;
    int seen = 0;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // For a name of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
        // name is erased.
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != key)
            continue;
        // Keeps the first value but goes on counting. With eight "model name" lines, the first
        // model is returned and the count is 8.
        if (seen++ == 0) {
            first = line.substr(colon + 1);
            first.erase(0, first.find_first_not_of(" \t"));
        }
    }
    if (count)
        *count = seen;
    return first;
}

} // namespace

std::string GatherSystemInformation(const SystemInformationSources& sources,
                                    const std::string& extraLines)
{
    std::ostringstream found;
    std::string system = OsReleaseValue(sources.mOsReleaseFile, "PRETTY_NAME");
    // The fallback adds the version only to a name that was found, so a version alone gives no
    // system line.
    if (system.empty()) {
        system = OsReleaseValue(sources.mOsReleaseFile, "NAME");
        const std::string version = OsReleaseValue(sources.mOsReleaseFile, "VERSION");
        if (!system.empty() && !version.empty())
            system += " " + version;
    }
    if (!system.empty())
        found << "System: " << system << "\n";
    utsname kernel{};
    // The flag is tested first, so uname is not called when the kernel is not wanted.
    if (sources.mAskKernel && ::uname(&kernel) == 0)
        found << "Kernel: " << kernel.sysname << " " << kernel.release << " " << kernel.version
              << " (" << kernel.machine << ")\n";
    int processors = 0;
    const std::string model = ProcValue(sources.mCpuInfoFile, "model name", &processors);
    if (!model.empty())
        found << "Processor: " << model << " (" << processors << ")\n";
    const std::string memory = ProcValue(sources.mMemInfoFile, "MemTotal");
    if (!memory.empty())
        found << "Memory: " << memory << "\n";
    // Tested before the version and extra lines are joined on; those are always available and
    // would hide that nothing was read.
    if (found.str().empty())
        return std::string();
    // The extra lines are added as they are, so the caller must end each with a line break.
    return "Orvane version: " + std::string(kSupportVersionText) + "\n" + found.str() + extraLines;
}
