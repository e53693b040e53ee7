#include "OMUpdateConnection.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <istream>
#include <string>

struct OMUpdateConnection::Stream
{
    boost::asio::ip::tcp::iostream mSocket;
};

namespace {

// Lines longer than this are no header of the update service; reading stops
// rather than gathering them without end.
constexpr std::size_t kMaxUpdateLineSize = 64 * 1024;

} // namespace

OMUpdateConnection::OMUpdateConnection(std::chrono::milliseconds timeLimit)
    : mStream(std::make_unique<Stream>()), mTimeLimit(timeLimit)
{}

OMUpdateConnection::~OMUpdateConnection() = default;

bool OMUpdateConnection::Connect(const std::string& host, const std::string& service)
{
    try {
        mStream->mSocket.expires_after(mTimeLimit);
        mStream->mSocket.connect(host, service);
        return static_cast<bool>(mStream->mSocket);
    } catch (const std::exception&) {
        return false;
    }
}

bool OMUpdateConnection::Write(const std::string& bytes)
{
    try {
        mStream->mSocket.expires_after(mTimeLimit);
        mStream->mSocket.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        mStream->mSocket.flush();
        return static_cast<bool>(mStream->mSocket);
    } catch (const std::exception&) {
        return false;
    }
}

bool OMUpdateConnection::ReadLine(std::string& line)
{
    line.clear();
    try {
        boost::asio::ip::tcp::iostream& socket = mStream->mSocket;
        socket.expires_after(mTimeLimit);
        while (true) {
            const int next = socket.get();
            if (next == std::char_traits<char>::eof()) {
                mAtEnd = socket.error() == boost::asio::error::eof;
                return !line.empty();
            }
            if (next == '\n')
                return true;
            line.push_back(static_cast<char>(next));
            if (line.size() > kMaxUpdateLineSize)
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}

int OMUpdateConnection::Read(char* buffer, int size)
{
    if (size <= 0)
        return 0;
    try {
        boost::asio::ip::tcp::iostream& socket = mStream->mSocket;
        int count = 0;
        while (count < size) {
            // Each wait for more data has the whole limit: a slow server is
            // no failure, a silent one is.
            socket.expires_after(mTimeLimit);
            if (socket.peek() == std::char_traits<char>::eof()) {
                mAtEnd = socket.error() == boost::asio::error::eof;
                break;
            }
            count += static_cast<int>(socket.readsome(buffer + count, size - count));
        }
        return count;
    } catch (const std::exception&) {
        return 0;
    }
}

bool OMUpdateConnection::IsAtEnd() const
{
    return mAtEnd;
}
