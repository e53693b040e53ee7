/*
 * Writes usage events to a local file, one line each. Start, Stop and TrackEvent build the fields
 * and pass them to Append, which adds the time, makes the folders, moves a full file aside and
 * writes. One mutex guards the running flag and the file work, and each completion is called after
 * it is released. Start must succeed before events are recorded.
 */
#include "OVUsageLog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kUsageLogWritten = 0;
constexpr int kUsageLogFailed = -1;

// Each missing folder of the path's parent, only the user's.
bool MakeUsageLogFolders(const std::string& file)
{
    // The search starts at 1 to skip the root slash, and the part after the last slash is never
    // made: "/a/b/c.log" makes "/a" and "/a/b". A folder that already exists counts as success.
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

std::string UsageLogTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    // The text takes 20 characters and its ending null, so it fits the buffer.
    const std::size_t length = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

std::string UsageValueText(double value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 1 gives "1", 0.25 gives "0.25" and
    // 1234567 gives "1.23457e+06".
    const int length = std::snprintf(text, sizeof(text), "%g", value);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string("0");
}

} // namespace

OVUsageLog::OVUsageLog(std::string path) : mPath(std::move(path)) {}

std::string OVUsageLog::DefaultPath()
{
    std::string data;
    // A relative or empty value is passed over as if unset, since Append takes absolute paths
    // only.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/')
        data = home;
    else if (const char* user = std::getenv("HOME"); user && *user == '/')
        data = std::string(user) + "/.local/share";
    return data.empty() ? std::string() : data + "/Orvane/Usage/tallywick.log";
}

std::string OVUsageLog::EscapeField(const std::string& field)
{
    // Any program may send any name: a longer one is cut, at a character's
    // start when it is UTF-8, so that a few events cannot fill the disk.
    std::size_t keep = field.size();
    if (keep > kMaxFieldBytes) {
        keep = kMaxFieldBytes;
        // Steps back while the first byte dropped is a UTF-8 continuation byte. If a two-byte
        // character fills bytes 255 and 256, keep goes from 256 to 255 and the whole character is
        // left out.
        while (keep > 0 && (static_cast<unsigned char>(field[keep]) & 0xC0) == 0x80)
            --keep;
    }
    std::string escaped;
    escaped.reserve(keep);
    for (const char c : field.substr(0, keep)) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative, pass
        // the test below 0x20 and be escaped instead of kept as UTF-8.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof(hex), "\\x%02X", byte);
                escaped += hex;
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

void OVUsageLog::Start(const Configuration& configuration, bool synchronizeNow,
                       bool receiveServerMessages, Completion done)
{
    // The status stays failed unless the line is written. A failed start leaves mRunning as it
    // was, so a client already running goes on.
    int status = kUsageLogFailed;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        const std::string fields = "start\t" + EscapeField(configuration.mServerURL) + "\t" +
                                   EscapeField(configuration.mAppIdentifier) + "\t" +
                                   EscapeField(configuration.mVersion) + "\t" +
                                   EscapeField(configuration.mBuild) + "\tmultiple-use " +
                                   (configuration.mMultipleUse ? "on" : "off") + "\tedition " +
                                   EscapeField(configuration.mEdition) + "\tlanguage " +
                                   EscapeField(configuration.mLanguage) + "\tsynchronize " +
                                   (synchronizeNow ? "now" : "later") + "\tserver messages " +
                                   (receiveServerMessages ? "on" : "off");
        if (Append(fields)) {
            mRunning = true;
            status = kUsageLogWritten;
        }
    }
    // Called outside the lock, because the mutex is not recursive and a completion that calls the
    // log again would deadlock.
    if (done)
        done(status);
}

void OVUsageLog::Stop(Completion done)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // Only a running client leaves a stop line; a repeated stop writes nothing, yet its
        // completion still gets 0.
        if (mRunning)
            Append("stop");
        mRunning = false;
    }
    if (done)
        done(kUsageLogWritten);
}

void OVUsageLog::TrackEvent(const std::string& name, double value, Completion done)
{
    int status = kUsageLogFailed;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (mRunning && Append("event\t" + EscapeField(name) + "\t" + UsageValueText(value)))
            status = kUsageLogWritten;
    }
    if (done)
        done(status);
}

// The caller holds mMutex, which keeps the size check, the rename and the write together among
// this object's threads.
bool OVUsageLog::Append(const std::string& fields)
{
    if (mPath.empty() || mPath.front() != '/' || !MakeUsageLogFolders(mPath))
        return false;
    const std::string line = UsageLogTime() + "\t" + fields + "\n";
    int fd = ::open(mPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return false;
    }
    // The line would take the record past its bound: the record so far
    // becomes the older one and a new one starts.
    if (status.st_size > 0 && status.st_size + static_cast<long long>(line.size()) > kMaxLogBytes) {
        ::close(fd);
        // With the limit at 1048576, a file of 1048500 bytes is moved before a line of 100, while
        // one that would end exactly at the limit is not. An empty file is never moved, however
        // long the line.
        const std::string older = mPath + ".1";
        if (::rename(mPath.c_str(), older.c_str()) != 0)
            return false;
        fd = ::open(mPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
    }
    // One write: with O_APPEND a line lands whole even beside another writer.
    const ssize_t wrote = ::write(fd, line.data(), line.size());
    ::close(fd);
    // A partial write counts as failure too.
    return wrote == static_cast<ssize_t>(line.size());
}
