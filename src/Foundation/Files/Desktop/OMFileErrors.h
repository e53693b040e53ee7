#pragma once

// Throws the exception for a failed operating-system file call:
// OVDiskFullException for ENOSPC (and EDQUOT), otherwise OVFileException
// with the error number.
[[noreturn]] void ThrowFileError(int error);
