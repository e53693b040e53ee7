/*
 * Turns file errors into note boxes. ShowNote puts the whole text into the message, while
 * ShowNotOpened splits it into a first sentence and a reason below. ReportFileNotRead takes
 * positive system error numbers, explains those it knows and passes the rest, negated, to
 * ReportFileOpenError, whose locked code is negative too.
 */
#include "OVFileWarnings.h"

#include "OVDialogFactory.h"
#include "OVStringResource.h"

#include <cerrno>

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

// The notice's first sentence, after the name: the reason stands below it.
std::string NotOpenedSentence()
{
    const std::string text = FileWarningText(kFileNotOpenedText);
    // Keeps the text up to and including its first full stop: "A. B." gives "A.". A text without
    // one is used whole.
    const std::string::size_type end = text.find('.');
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

void ShowNotOpened(const std::string& name, const std::string& reason)
{
    OVDialogFactory::ShowMessageBox(name + NotOpenedSentence(), reason, OVDialogFactory::kOKButtons,
                                    kNoteDialogType);
}

} // namespace

void WarnFileInUseSaveAs(const std::string& name)
{
    // Nothing is put between the name and the text, so the text must bring its own leading space.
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

void ReportFileNotRead(const std::string& name, int systemError)
{
    switch (systemError) {
    case ENOENT:
    // ENOTDIR means that an earlier part of the path is not a folder, so no file can exist below
    // it either.
    case ENOTDIR:
        ShowNotOpened(name, "There is no such file: it may have been moved, renamed or deleted.");
        return;
    case EISDIR:
        ShowNotOpened(name, "It is a folder, not a file.");
        return;
    case EACCES:
    case EPERM:
        ShowNotOpened(name, "You do not have permission to read it.");
        return;
    case EINVAL:
        ShowNotOpened(name, "It is not a plain file.");
        return;
    default:
        // Negation gives the number the sign of ReportFileOpenError's codes: 5 becomes -5. Zero is
        // sent as -1, because 0 would return there without a message.
        ReportFileOpenError(name, systemError == 0 ? -1 : -systemError);
    }
}

void ReportFileKindNotOpened(const std::string& name)
{
    ShowNotOpened(name, "Orvane does not open files of this kind.");
}
