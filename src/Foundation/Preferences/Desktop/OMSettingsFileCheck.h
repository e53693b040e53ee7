#pragma once

#include <QByteArray>

// The settings class decodes a value of the forms "@Variant(…)" and
// "@DateTime(…)" from a binary stream as soon as any value of its file is
// read, and trusts the counts in it: a list's count reserves its memory at
// once, so one damaged value can ask for tens of gigabytes, on every start
// until the file is deleted. The store only ever
// writes maps of texts in those forms. A value of those forms is let through
// when every kind in it takes memory in proportion to its bytes (numbers,
// texts, byte arrays, and maps and lists of them whose counts the bytes left
// can hold, nested a few deep); the lines of any other are left out of what
// the settings class is given.
//
// The file is read as the settings class reads it: its lines (a quoted value
// may go on over line ends, a backslash joins the next line), a value's
// escapes and quotes, a list's commas.
class OMSettingsFileCheck
{
public:
    // The file without the lines of the values that may not be decoded, and
    // how many lines were left out; the bytes unchanged when none was.
    static QByteArray WithoutUnsafeValues(const QByteArray& file, int* removed = nullptr);
};
