/*
 * Tests a number against an inclusive range and reports a miss to the user: with limits 1 and 100,
 * both 1 and 100 pass and 0 brings up the note.
 */
#include "BackupCount.h"

#include "OVDialogFactory.h"

#include <string>

bool ValidateBackupCount(int value, int minimum, int maximum)
{
    if (value >= minimum && value <= maximum)
        return true;
    OVDialogFactory::ShowMessageBox("Enter a number of backups between " + std::to_string(minimum) +
                                        " and " + std::to_string(maximum) + ".",
                                    std::string(), OVDialogFactory::kOKButtons, kNoteDialogType);
    return false;
}
