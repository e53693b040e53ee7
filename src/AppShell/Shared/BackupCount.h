#pragma once

// Whether a number of backups lies within minimum..maximum; when it does not,
// the user is told the range ("Enter a number of backups between 1 and
// 100.") in an OK-only message box.
bool ValidateBackupCount(int value, int minimum, int maximum);
