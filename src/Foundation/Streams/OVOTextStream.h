#pragma once

#include "OVOStream.h"

#include <cstdint>
#include <string>

class OVFileStream;
class OVMemObject;

// Writes plain text: numbers as decimal digits with nothing around them,
// strings as their bare bytes, and lines ending in CR (and LF when asked).
// Callers put separators between numbers themselves. WriteInt8, WriteInt,
// WriteUnsigned, WriteFloat and WriteBytes stay binary. Nested objects cannot
// be written as text.
class OVOTextStream : public OVOStream
{
public:
    // The file or memory object is emptied.
    explicit OVOTextStream(OVFileStream& file);
    explicit OVOTextStream(OVMemObject& memory);

    OVOStream& WriteInt16(std::int16_t value) override;
    // Binary, as in the plain writer.
    OVOStream& WriteInt(std::int32_t value) override;
    OVOStream& WriteLong(std::int32_t value) override;
    OVOStream& WriteStdString(const std::string& value) override;
    OVOStream& WriteString(const OVString& value) override;
    // Left, top, right and bottom as decimal numbers.
    OVOStream& WriteRect(const OVGenericRect<int>& value) override;
    // Throws OVException: text carries no object frames.
    OVOStream& WriteObject(OVStreamObject& object) override;

    // The text, a CR, and a LF when lineFeed is set.
    virtual void WriteLine(const std::string& text, bool lineFeed);
};
