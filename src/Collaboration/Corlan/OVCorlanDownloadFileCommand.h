#pragma once

#include "OVCorlanSendCommand.h"

#include <functional>
#include <memory>
#include <string>

class OVIndeterminateProgressDlg;

// Fetches a project's current version by its file id while a modeless
// "Downloading <name>" window shows. Only a body that is one of the
// program's XML documents is handed on; the file's record takes the new
// file id, version and draft name (not modified) once the body is kept.
class OVCorlanDownloadFileCommand : public OVCorlanSendCommand
{
public:
    // Writes the body (the response's "Filename" second) into the local
    // copy and opens it; answers whether the copy now holds the body.
    using Downloaded = std::function<bool(const std::string& body, const std::string& fileName)>;
    // No connection could be made.
    using Failed = std::function<void()>;

    OVCorlanDownloadFileCommand(const std::string& fileID, const std::string& fileName,
                                Downloaded downloaded, Failed failed);
    ~OVCorlanDownloadFileCommand() override;

    void Execute() override;

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;
    void OnCannotConnect() override;

private:
    std::string mFileID;
    std::string mFileName;
    Downloaded mDownloaded;
    Failed mFailed;
    std::unique_ptr<OVIndeterminateProgressDlg> mProgress;
};

// Makes and sends a download; the command belongs to itself.
void DownloadFile(const std::string& fileID, const std::string& fileName,
                  OVCorlanDownloadFileCommand::Downloaded downloaded,
                  OVCorlanDownloadFileCommand::Failed failed);
