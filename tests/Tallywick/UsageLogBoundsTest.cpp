#include "OVUsageAnalytics.h"
#include "OVUsageLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A fresh folder of the test's own, removed with what it holds.
class UsageLogFolder
{
public:
    UsageLogFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-usage-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            mPath = pattern;
    }
    ~UsageLogFolder()
    {
        std::error_code ignored;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ignored);
    }
    UsageLogFolder(const UsageLogFolder&) = delete;
    UsageLogFolder& operator=(const UsageLogFolder&) = delete;

    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

std::string UsageLogBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last bytes of the file: enough for its newest line.
std::string UsageLogTail(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > 8192 ? size - 8192 : 0;
    in.seekg(from);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    return tail;
}

std::vector<std::string> UsageLogLines(const std::string& path)
{
    std::vector<std::string> lines;
    const std::string bytes = UsageLogBytes(path);
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back("(unended) " + bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

long long UsageLogSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<long long>(size);
}

void StartUsageLog(OVUsageLog& log)
{
    OVUsageAnalytics::Configuration configuration;
    configuration.mVersion = "9.0.9";
    log.Start(configuration, false, false, {});
}

// The event name a line records.
std::string UsageLineName(const std::string& line)
{
    const std::size_t first = line.find('\t');
    const std::size_t second = line.find('\t', first + 1);
    const std::size_t third = line.find('\t', second + 1);
    if (first == std::string::npos || second == std::string::npos || third == std::string::npos)
        return "(no name)";
    return line.substr(second + 1, third - second - 1);
}

int UsageWalkSteps(int usual)
{
    const char* steps = std::getenv("ORVANE_WALK_STEPS");
    const int asked = steps ? std::atoi(steps) : 0;
    return asked > 0 ? asked : usual;
}

} // namespace

// Forty events named with a mebibyte each: each name keeps its first bytes,
// and the record stays within its bound.
TEST(UsageLogBoundsTest, HugeNamesAreCutAndTheRecordStaysSmall)
{
    UsageLogFolder folder;
    const std::string path = folder / "Usage/tallywick.log";
    OVUsageLog log(path);
    StartUsageLog(log);
    for (int event = 0; event < 40; ++event)
        log.TrackEvent(std::string(1024 * 1024, static_cast<char>('a' + event % 26)), 1, {});
    log.Stop({});

    EXPECT_LE(UsageLogSize(path), OVUsageLog::kMaxLogBytes);
    EXPECT_LE(UsageLogSize(path + ".1"), OVUsageLog::kMaxLogBytes);
    const std::vector<std::string> lines = UsageLogLines(path);
    ASSERT_EQ(lines.size(), 42U) << "the start, forty events and the stop";
    for (int event = 0; event < 40; ++event)
        EXPECT_EQ(UsageLineName(lines[1 + event]),
                  std::string(OVUsageLog::kMaxFieldBytes, static_cast<char>('a' + event % 26)))
            << event;
    EXPECT_FALSE(std::filesystem::exists(path + ".1")) << "fifty kilobytes need no older record";
}

// A cut name never ends inside a UTF-8 character.
TEST(UsageLogBoundsTest, ACutNameEndsAtACharacter)
{
    const std::string e = "\xC3\xA9";
    std::string name(OVUsageLog::kMaxFieldBytes - 1, 'x');
    name += e + e;
    EXPECT_EQ(OVUsageLog::EscapeField(name), std::string(OVUsageLog::kMaxFieldBytes - 1, 'x'));
    EXPECT_EQ(OVUsageLog::EscapeField(std::string(OVUsageLog::kMaxFieldBytes, 'y') + "z"),
              std::string(OVUsageLog::kMaxFieldBytes, 'y'));
}

// Random names, of any bytes and sizes, event after event: after each, the
// record and the older one are each within the bound, every line is whole
// with its fields, the newest event is the record's last line, and the two
// files hold the newest events in order with none lost between them.
// ORVANE_WALK_STEPS walks longer.
TEST(UsageLogBoundsTest, TheRecordRotatesAndKeepsTheNewestEventsInOrder)
{
    UsageLogFolder folder;
    const std::string path = folder / "Usage/tallywick.log";
    OVUsageLog log(path);
    StartUsageLog(log);
    std::mt19937 random(20261216);
    std::vector<std::string> written;
    const int steps = UsageWalkSteps(4000);
    int rotations = 0;
    long long before = 0;
    for (int step = 0; step < steps; ++step) {
        std::string name(std::uniform_int_distribution<int>(0, 2000)(random), '\0');
        for (char& c : name)
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        // A step number first: every recorded name is told apart.
        name = std::to_string(step) + ":" + name;
        log.TrackEvent(name, step, {});
        written.push_back(OVUsageLog::EscapeField(name));

        const long long size = UsageLogSize(path);
        ASSERT_LE(size, OVUsageLog::kMaxLogBytes) << "step " << step;
        ASSERT_LE(UsageLogSize(path + ".1"), OVUsageLog::kMaxLogBytes) << "step " << step;
        if (size < before)
            ++rotations;
        before = size;
        // The newest line closes the record, whole.
        const std::string bytes = UsageLogTail(path);
        ASSERT_FALSE(bytes.empty()) << "step " << step;
        ASSERT_EQ(bytes.back(), '\n') << "step " << step;
        const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
        const std::string last =
            bytes.substr(start == std::string::npos ? 0 : start + 1, std::string::npos);
        ASSERT_EQ(UsageLineName(last.substr(0, last.size() - 1)), written.back())
            << "step " << step;
    }
    std::vector<std::string> kept;
    for (const std::string& file : {path + ".1", path})
        for (const std::string& line : UsageLogLines(file)) {
            ASSERT_EQ(line.rfind("(unended)", 0), std::string::npos) << line.substr(0, 80);
            if (line.find("\tevent\t") != std::string::npos)
                kept.push_back(UsageLineName(line));
        }
    ASSERT_FALSE(kept.empty());
    ASSERT_LE(kept.size(), written.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), written.end() - kept.size()))
        << "the newest events, in order, none missing";
    EXPECT_GT(UsageLogSize(path) + UsageLogSize(path + ".1"), OVUsageLog::kMaxLogBytes)
        << "the older record holds the bound's worth";
    EXPECT_GE(rotations, 1);
    EXPECT_EQ(rotations >= 1, std::filesystem::exists(path + ".1"));
}
