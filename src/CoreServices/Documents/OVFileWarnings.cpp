#include "OVFileWarnings.h"

#include "OVDialogFactory.h"
#include "OVStringResource.h"

namespace {

// Numbered bundle texts.
constexpr int kFileInUsePrefixText = 65010;
constexpr int kFileInUseSuffixText = 65011;
constexpr int kFileLockedText = 65033;
constexpr int kFileNotOpenedText = 65041;

void ShowNote(const std::string& message)
{
    OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kOKButtons,
                                    kNoteDialogType);
}

std::string FileWarningText(int id)
{
    return OVStringResource(id).GetString();
}

} // namespace

void WarnFileInUseSaveAs(const std::string& name)
{
    ShowNote(name + " is in use. Please save the file with another name.");
}

void WarnFileOpenedReadOnly()
{
    ShowNote("This file is in use. It has been opened as read-only.");
}

void WarnFileLocked(const std::string& name)
{
    ShowNote(name + FileWarningText(kFileLockedText));
}

void WarnFileInUse(const std::string& name)
{
    ShowNote(FileWarningText(kFileInUsePrefixText) + name + FileWarningText(kFileInUseSuffixText));
}

void ReportFileOpenError(const std::string& name, int error)
{
    if (error == 0)
        return;
    if (error == kFileLockedError)
        WarnFileLocked(name);
    else
        ShowNote(name + FileWarningText(kFileNotOpenedText));
}
