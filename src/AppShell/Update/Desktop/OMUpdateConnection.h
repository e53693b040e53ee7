#pragma once

#include "OVUpdateConnection.h"

#include <chrono>
#include <memory>
#include <string>

// The update service's connection on a Boost.Asio TCP stream. Every wait for
// the server (connecting, each line, each block) has the whole time limit of
// its own, so a download fails only after that long without data.
class OMUpdateConnection : public OVUpdateConnection
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{30000};

    explicit OMUpdateConnection(std::chrono::milliseconds timeLimit = kDefaultTimeLimit);
    ~OMUpdateConnection() override;

    bool Connect(const std::string& host, const std::string& service) override;
    bool Write(const std::string& bytes) override;
    bool ReadLine(std::string& line) override;
    int Read(char* buffer, int size) override;
    bool IsAtEnd() const override;

private:
    struct Stream;
    std::unique_ptr<Stream> mStream;
    std::chrono::milliseconds mTimeLimit;
    bool mAtEnd = false;
};
