#include "OVCorlanProject.h"

#include "OVDateText.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

std::vector<std::string> SplitSkippingEmpty(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            fields.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields;
}

bool ReadSignedNumber(const std::string& text, std::int32_t& number)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (errno != 0 || end != begin + text.size() ||
        !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

// The file's last change as a server date: universal time, so that it shows
// in local time as the server's dates do.
std::string ModificationDate(const std::string& path)
{
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(path, error);
    if (error)
        return std::string();
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        std::chrono::file_clock::to_sys(changed));
    const std::time_t time = std::chrono::system_clock::to_time_t(system);
    std::tm universal{};
    if (!gmtime_r(&time, &universal))
        return std::string();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &universal);
    return text;
}

} // namespace

OVCorlanProject::OVCorlanProject(const std::string& record, char separator)
{
    const std::vector<std::string> fields = SplitSkippingEmpty(record, separator);
    if (fields.size() > 0)
        mFileID = fields[0];
    if (fields.size() > 1)
        mFileSpec = LocalFile(fields[1]);
    if (fields.size() > 2)
        ReadSignedNumber(fields[2], mVersion);
    if (fields.size() > 3)
        SetSaveDate(fields[3]);
    if (fields.size() > 4)
        mDraftName = fields[4];
}

OVCorlanProject::OVCorlanProject(const std::string& localFileName)
    : mFileSpec(LocalFile(localFileName))
{
    if (mFileSpec.Exists())
        SetSaveDate(ModificationDate(mFileSpec.GetPath()));
}

void OVCorlanProject::SetSaveDate(const std::string& serverDate)
{
    mSaveDate = FormatServerDate(serverDate);
}

OVFileSpec OVCorlanProject::LocalFile(const std::string& name)
{
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!factory || name.empty())
        return OVFileSpec();
    const OVDirectory folder = factory->GetCorlanDirectory();
    if (folder.GetPath().empty())
        return OVFileSpec();
    return OVFileSpec(folder.GetDirectory(), name);
}

std::string OVCorlanProject::FormatServerDate(const std::string& serverDate)
{
    return FormatDisplayDateTimeText(serverDate, true);
}
