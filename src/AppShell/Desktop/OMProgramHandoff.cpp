/*
 * Passes the files of a second program start to the program already running, over a local socket.
 * The second start works out the socket path and its files, sends one request and waits for the
 * acceptance under a single deadline. The running program serves that socket, collects the bytes
 * of each connection until a request is complete, answers it and queues its files. Queued files
 * reach the open callback once SetReady has been called and no modal dialog is up.
 */
#include "OMProgramHandoff.h"

#include "OMDocument.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMScriptEventEndpoint.h"
#include "OVApp.h"
#include "OVDocument.h"
#include "ProgramHandoffRequest.h"

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace {

// A modal dialog is up: handed files wait this long before they are tried
// again.
constexpr int kModalRetryMilliseconds = 250;

QString QtPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Wayland is asked first, and a variable that is set but empty counts as missing: an empty
// WAYLAND_DISPLAY with DISPLAY at ":0" gives ":0". The result goes into the socket name.
std::string DisplayName()
{
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return {};
}

// Whether a program answers at the path now.
bool IsServed(const std::string& socketPath)
{
    // The probe connects and leaves without sending a request, so a serving program has nothing to
    // read or open. It can block the caller for up to 250 milliseconds.
    QLocalSocket probe;
    probe.connectToServer(QtPath(socketPath));
    const bool served = probe.waitForConnected(kModalRetryMilliseconds);
    probe.abort();
    return served;
}

void BringWindowForward(QWidget* window)
{
    if (!window)
        return;
    // Clears the minimized bit alone, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

std::string OMProgramHandoff::GetSocketPath()
{
    int error = 0;
    const std::string events = OMScriptEventEndpoint::GetDefaultSocketPath(error);
    // An empty path stands for no hand-off: HandToRunningProgram and Serve both refuse it.
    if (error != 0 || events.empty())
        return {};
    const std::filesystem::path folder = std::filesystem::path(events).parent_path();
    return (folder / ProgramHandoffSocketName(static_cast<unsigned>(::geteuid()), DisplayName()))
        .string();
}

std::vector<std::string>
OMProgramHandoff::FilesOfArguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> files;
    // Starts at 1 because the first argument is the program itself. Arguments that begin with a
    // dash are taken for options, so a file named "-a" has to be given as "./-a".
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument.empty() || argument.front() == '-')
            continue;
        std::error_code error;
        // The running program may have another working folder, so relative paths are resolved
        // here: "a/../b.ovx" given in "/home/u" becomes "/home/u/b.ovx". If that fails, the
        // argument is passed on as typed.
        const std::filesystem::path absolute = std::filesystem::absolute(argument, error);
        files.push_back(error ? argument : absolute.lexically_normal().string());
    }
    return files;
}

// True means the running program sent its acceptance, not that the files have opened. False after
// the request was sent does not prove that it went unread. An empty list is sent too and asks for
// a window to come forward.
bool OMProgramHandoff::HandToRunningProgram(const std::string& socketPath,
                                            const std::vector<std::string>& files,
                                            int deadlineMilliseconds)
{
    if (socketPath.empty())
        return false;
    // One deadline covers connecting, sending and waiting: of 1000 milliseconds, a connection that
    // takes 300 leaves 700 for the rest.
    const QDeadlineTimer deadline(deadlineMilliseconds);
    QLocalSocket socket;
    socket.connectToServer(QtPath(socketPath));
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return false;
    const std::string request = EncodeProgramHandoffRequest(files);
    socket.write(request.data(), static_cast<qint64>(request.size()));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            return false;
    QByteArray answer;
    const auto accepted = QByteArray::fromRawData(
        kProgramHandoffAccepted.data(), static_cast<qsizetype>(kProgramHandoffAccepted.size()));
    while (answer.size() < accepted.size()) {
        // Bytes already buffered are taken first, since waitForReadyRead waits for new ones. The
        // answer may arrive in pieces, hence the loop.
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
        answer += socket.readAll();
    }
    return answer.startsWith(accepted);
}

void OMProgramHandoff::OpenInRunningProgram(const std::vector<std::string>& files)
{
    OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return;
    if (files.empty()) {
        const std::vector<OMNSDocument*>& documents = controller->GetDocuments();
        if (documents.empty())
            return;
        OVApp* app = OVApp::GetApp();
        OVDocument* front = app ? app->GetActiveDocument() : nullptr;
        // The first document is the fallback when none of them matches the active one.
        OMNSDocument* chosen = documents.front();
        for (OMNSDocument* document : documents)
            if (document->GetOMDocument() && document->GetOMDocument()->GetDocument() == front)
                chosen = document;
        BringWindowForward(chosen->GetWindowWidget());
        return;
    }
    for (const std::string& file : files) {
        // The try block stands inside the loop, so a file that fails does not keep the ones after
        // it from opening.
        try {
            // A file open already comes forward as it is, changes and all.
            if (OMNSDocument* document = controller->OpenDocument(file))
                BringWindowForward(document->GetWindowWidget());
        } catch (const std::exception&) {
            // The document layer has told the writer what failed.
        }
    }
}

OMProgramHandoff::OMProgramHandoff(OpenFiles open) : mOpen(std::move(open)) {}

OMProgramHandoff::~OMProgramHandoff()
{
    // Closing removes the socket file this program made.
    if (mServer)
        mServer->close();
}

bool OMProgramHandoff::Serve(const std::string& socketPath)
{
    if (socketPath.empty() || mServer)
        return false;
    // A program that answers there keeps the name (one too busy to answer a
    // hand-off in time, say): the toolkit's listen would take it over.
    if (IsServed(socketPath))
        return false;
    // A socket left by a program that ended answers nobody: it goes.
    QLocalServer::removeServer(QtPath(socketPath));
    auto server = std::make_unique<QLocalServer>();
    // The option has to be set before listening starts, as it limits access to the socket to the
    // user who runs the program.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(QtPath(socketPath)))
        return false;
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(),
                     [this] { Accept(); });
    mServer = std::move(server);
    return true;
}

bool OMProgramHandoff::IsServing() const
{
    return mServer && mServer->isListening();
}

// Requests that arrive before this call are accepted and queued, so the second start need not wait
// for this program to finish starting.
void OMProgramHandoff::SetReady()
{
    mReady = true;
    OpenPending();
}

void OMProgramHandoff::Accept()
{
    // One signal may stand for several waiting connections, so the loop empties the queue.
    while (QLocalSocket* connection = mServer->nextPendingConnection()) {
        QObject::connect(connection, &QLocalSocket::disconnected, connection,
                         &QObject::deleteLater);
        QObject::connect(connection, &QLocalSocket::readyRead, mServer.get(),
                         [this, connection] { Read(connection); });
        // Data may have arrived before readyRead was connected, and no further signal need follow
        // for it.
        if (connection->bytesAvailable() > 0)
            Read(connection);
    }
}

void OMProgramHandoff::Read(QLocalSocket* connection)
{
    // A request may come in fragments. What has arrived is kept as a property of the connection,
    // so senders do not mix and the bytes go away with the socket.
    QByteArray received = connection->property("received").toByteArray();
    received += connection->readAll();
    const ProgramHandoffRequest request = DecodeProgramHandoffRequest(
        std::string_view(received.constData(), static_cast<std::size_t>(received.size())));
    switch (request.mState) {
    case ProgramHandoffRequest::State::kNeedMore:
        connection->setProperty("received", received);
        return;
    case ProgramHandoffRequest::State::kBroken:
        // Closing without an answer makes HandToRunningProgram return false on the other side.
        connection->disconnectFromServer();
        return;
    case ProgramHandoffRequest::State::kComplete:
        break;
    }
    // Emptied so that a later readyRead does not decode the same request again and queue its files
    // twice.
    connection->setProperty("received", QByteArray());
    // The second start ends once it has its answer: the answer goes before
    // the files open, which may ask the writer something.
    connection->write(kProgramHandoffAccepted.data(),
                      static_cast<qint64>(kProgramHandoffAccepted.size()));
    connection->flush();
    connection->disconnectFromServer();
    mPending.push_back(request.mFiles);
    // Opening waits for the event loop, so a dialog does not run inside the socket's own signal
    // handler. The server as context drops the call if it is destroyed first.
    if (mReady)
        QTimer::singleShot(0, mServer.get(), [this] { OpenPending(); });
}

void OMProgramHandoff::OpenPending()
{
    if (!mReady || mPending.empty())
        return;
    // A window opened under a modal dialog could not be reached until it
    // ends: the files wait for it.
    if (QApplication::activeModalWidget()) {
        // One timer is made and then reused. Starting it again restarts its wait, so several
        // requests under one dialog lead to a single retry.
        if (!mRetry) {
            mRetry = std::make_unique<QTimer>();
            mRetry->setSingleShot(true);
            QObject::connect(mRetry.get(), &QTimer::timeout, mRetry.get(),
                             [this] { OpenPending(); });
        }
        mRetry->start(kModalRetryMilliseconds);
        return;
    }
    // The queue is moved out before anything opens, because the callback may run an event loop in
    // which Read adds new requests. Those go into the emptied queue and do not disturb this loop,
    // which keeps the order of arrival.
    const std::vector<std::vector<std::string>> pending = std::move(mPending);
    mPending.clear();
    for (const std::vector<std::string>& files : pending)
        mOpen(files);
}
