#pragma once

#include <string>

// One TCP connection to the update service, as the platform opens it: a
// request written, then the answer read line by line and in blocks. Every
// wait for the server is bounded; a wait that runs out fails.
class OVUpdateConnection
{
public:
    OVUpdateConnection() = default;
    virtual ~OVUpdateConnection();

    OVUpdateConnection(const OVUpdateConnection&) = delete;
    OVUpdateConnection& operator=(const OVUpdateConnection&) = delete;

    // Connects to the host at the service (a name such as "http" or a port
    // number); false when that fails.
    virtual bool Connect(const std::string& host, const std::string& service) = 0;
    // Writes the bytes and flushes them; false when that fails.
    virtual bool Write(const std::string& bytes) = 0;
    // The next line up to (without) its line feed, a carriage return kept;
    // false when nothing more can be read.
    virtual bool ReadLine(std::string& line) = 0;
    // Reads up to size bytes, waiting until that many came or the answer
    // ended; answers how many were read. Fewer than size means the answer
    // ended or a wait failed (IsAtEnd tells which).
    virtual int Read(char* buffer, int size) = 0;
    // The server closed the connection normally.
    virtual bool IsAtEnd() const = 0;
};
