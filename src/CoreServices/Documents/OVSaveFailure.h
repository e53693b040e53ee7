#pragma once

#include <exception>
#include <string>

class OVWindow;

// What the writer is told of a file that could not be saved: its name and
// what became of it (a file that was there is as it was; of a new name
// nothing was written), then why, by the system's error number.

// Whether anything is at the path now, or may be (a name that cannot be
// looked at): a save asks before it writes, so that its failure can say
// which it was.
bool IsFileAtPath(const std::string& path);

// The system's error number a failed save's exception carries; 0 when it
// carries none.
int SaveErrorOf(const std::exception_ptr& failure);

// "<name> could not be saved." and what became of the file.
std::string FileNotSavedMessage(const std::string& name, bool fileExisted);
// Why, in a sentence or two: no space left, a read-only disk or file, no
// permission, the folder gone, or what the system says; empty for 0.
std::string FileNotSavedReason(const std::string& path, int systemError);

// Shows both as a stop message; `detail` stands in for a reason when the
// error number says nothing.
void ReportFileNotSaved(const std::string& path, bool fileExisted, int systemError,
                        OVWindow* window, const std::string& detail = std::string());
