/*
 * Wraps a socket link to a named service. The constructor derives the socket path and the program
 * path from the name, and later calls go to the link or, in a wrapper without one, do nothing. A
 * wrapper deletes the link it created but not a borrowed one.
 */
#include "XPCConnection.h"

#include "XPCSocketLink.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <utility>

#include <limits.h>
#include <unistd.h>

namespace {

std::mutex& XPCProgramFolderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& XPCProgramFolder()
{
    static std::string folder;
    return folder;
}

std::string RunningProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    // readlink adds no ending zero, so the length it returns bounds the text.
    const std::string program(path, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

} // namespace

XPCConnection::XPCConnection() : mConnection(nullptr), mBorrowed(false) {}

XPCConnection::XPCConnection(const std::string& serviceName)
    : mConnection(new XPCSocketLink(SocketPathOf(serviceName), ServiceProgramOf(serviceName))),
      mBorrowed(false)
{}

XPCConnection::XPCConnection(XPCConnection&& source) noexcept
    : mConnection(std::exchange(source.mConnection, nullptr)), mBorrowed(false)
{}

XPCConnection::~XPCConnection()
{
    if (mConnection && !mBorrowed)
        delete mConnection;
}

XPCConnection* XPCConnection::CreateXPCConnection(const std::string& serviceName)
{
    return new XPCConnection(serviceName);
}

XPCConnection* XPCConnection::XPCRetainedConnection(void* connection)
{
    auto* wrapper = new XPCConnection();
    wrapper->mConnection = static_cast<XPCSocketLink*>(connection);
    // The link stays another owner's and has to outlive the wrapper's use of it.
    wrapper->mBorrowed = true;
    return wrapper;
}

std::string XPCConnection::SocketPathOf(const std::string& serviceName)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A slash in the name would lead out of the runtime folder.
    if (!runtime || !*runtime || serviceName.empty() || serviceName.find('/') != std::string::npos)
        return std::string();
    return std::string(runtime) + "/" + serviceName;
}

std::string XPCConnection::ServiceProgramOf(const std::string& serviceName)
{
    // "org.x.Helper" gives "Helper", lower-cased below; with no point, npos + 1 is 0 and keeps the
    // whole name.
    std::string name = serviceName.substr(serviceName.rfind('.') + 1);
    if (name.empty() || name.find('/') != std::string::npos)
        return std::string();
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string folder;
    {
        // Locked only for the copy, not for the lookup below.
        const std::lock_guard<std::mutex> lock(XPCProgramFolderMutex());
        folder = XPCProgramFolder();
    }
    if (folder.empty())
        folder = RunningProgramFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

void XPCConnection::SetServiceProgramFolder(const std::string& folder)
{
    const std::lock_guard<std::mutex> lock(XPCProgramFolderMutex());
    // Read when a connection is built, so earlier ones keep their program; an empty folder brings
    // back the running program's own.
    XPCProgramFolder() = folder;
}

void XPCConnection::SendMessage(const XPCObject& message, Handler reply)
{
    // Without a link the reply is dropped and never called.
    if (mConnection)
        mConnection->Send(message, std::move(reply));
}

void XPCConnection::SendMessage(const XPCObject& message) const
{
    if (mConnection)
        mConnection->Send(message, nullptr);
}

void XPCConnection::Resume() const
{
    if (mConnection)
        mConnection->Resume();
}

void XPCConnection::SetEventHandler(Handler handler)
{
    if (mConnection)
        mConnection->SetEventHandler(std::move(handler));
}
