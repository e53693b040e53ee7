#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One program per user and display. A second start hands the files it was
// given to the program already running (over a local socket in the user's
// runtime folder) and ends; the running program opens them, or brings
// forward the window of one it has open, as File > Open does. A running
// program that does not answer within the deadline is left alone and the
// second start runs on its own; a socket left by a program that ended is
// taken over.
class OMProgramHandoff
{
public:
    using OpenFiles = std::function<void(const std::vector<std::string>& files)>;

    // How long a second start waits for the running program's answer.
    static constexpr int kDeadlineMilliseconds = 3000;

    // The socket in $XDG_RUNTIME_DIR (else the user's own folder in the
    // temporary folder), named after the user and the display; empty when no
    // such folder can be had.
    static std::string GetSocketPath();

    // The files named on a command line, absolute from the current folder;
    // options (beginning with '-') are no files.
    static std::vector<std::string> FilesOfArguments(const std::vector<std::string>& arguments);

    // Sends the files to the program serving the path; true once it answered
    // that it took them (the caller then ends). False when nothing serves
    // there or nothing answered in time.
    static bool HandToRunningProgram(const std::string& socketPath,
                                     const std::vector<std::string>& files,
                                     int deadlineMilliseconds = kDeadlineMilliseconds);

    // The program's own opening of handed files: each through the document
    // controller (an open one comes forward; one that cannot be opened is
    // reported as File > Open reports it); with none, the front document's
    // window comes forward.
    static void OpenInRunningProgram(const std::vector<std::string>& files);

    explicit OMProgramHandoff(OpenFiles open = &OpenInRunningProgram);
    ~OMProgramHandoff();

    OMProgramHandoff(const OMProgramHandoff&) = delete;
    OMProgramHandoff& operator=(const OMProgramHandoff&) = delete;

    // Serves the path. False when another program serves it (one that did not
    // answer in time) or it cannot be made.
    bool Serve(const std::string& socketPath);
    bool IsServing() const;

    // Files handed before this wait; from here on they open as soon as no
    // modal dialog is up.
    void SetReady();

private:
    void Accept();
    void Read(QLocalSocket* connection);
    void OpenPending();

    OpenFiles mOpen;
    std::unique_ptr<QLocalServer> mServer;
    std::unique_ptr<QTimer> mRetry;
    std::vector<std::vector<std::string>> mPending;
    bool mReady = false;
};
