#pragma once

#include <string>

// Message boxes about files that cannot be used as asked. Each is a note
// with one OK button; the name is the file's name as the user sees it.

// The file cannot be saved under its name because it is in use.
void WarnFileInUseSaveAs(const std::string& name);
// The file was opened read-only because it is in use elsewhere.
void WarnFileOpenedReadOnly();
// The file is locked or open in another program.
void WarnFileLocked(const std::string& name);
// The file is in use by another program.
void WarnFileInUse(const std::string& name);

// The open error that means the file is locked or open elsewhere.
inline constexpr int kFileLockedError = -54;

// Tells the user why a file could not be opened: kFileLockedError gives the
// locked-file warning, any other non-zero code a notice that the file could
// not be opened, 0 nothing. A caller that reports the failure itself (an
// exception that ends in a message box, its own warning) must not call this
// as well, or the user sees two messages for one failure.
void ReportFileOpenError(const std::string& name, int error);

// Tells the user that the file could not be opened and why, by the system's
// error number: it does not exist, is a folder, may not be read; any other
// number gives the notice of ReportFileOpenError.
void ReportFileNotRead(const std::string& name, int systemError);
// Tells the user that the file is of a kind the program does not open.
void ReportFileKindNotOpened(const std::string& name);
