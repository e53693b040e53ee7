#pragma once

#include "OVIStream.h"

#include <cstdint>
#include <string>

class OVFileStream;
class OVMemObject;
class OVStreamIMP;

// Reads plain text: numbers as decimal tokens, strings as blank-separated
// tokens, and whole lines. Numbers, booleans, geometry, vector counts and
// block lengths are decimal tokens; ReadInt8, ReadInt, ReadFloat,
// ReadStdString and ReadBytes stay binary. The reader never fails on bad
// text: a token that is not a number reads as -1, and reads past the end
// leave their targets unchanged. Nested objects cannot be read from text.
class OVITextStream : public OVIStream
{
public:
    explicit OVITextStream(OVFileStream& file);
    explicit OVITextStream(OVMemObject& memory);
    // Over a caller's store, which the stream does not own.
    explicit OVITextStream(OVStreamIMP* store);

    OVIStream& ReadInt16(std::int16_t& value) override;
    // Binary, as in the plain reader.
    OVIStream& ReadInt(std::int32_t& value) override;
    // Skips white space, then reads an optionally signed decimal number; the
    // byte that ends it is not consumed.
    OVIStream& ReadLong(std::int32_t& value) override;
    // Any non-zero number is true.
    OVIStream& ReadBool(bool& value) override;
    // Binary, as in the plain reader.
    OVIStream& ReadStdString(std::string& value) override;
    // Skips white space, then appends every byte up to the next white space
    // to the value; that white space is not consumed.
    OVIStream& ReadString(OVString& value) override;
    // A decimal count, then that many string tokens, each appended as an
    // item of its own.
    OVIStream& ReadStringVector(std::vector<OVString>& value) override;
    OVIStream& ReadPoint(OVGenericPoint<int>& value) override;
    // Left, top, right and bottom as decimal numbers.
    OVIStream& ReadRect(OVGenericRect<int>& value) override;
    OVIStream& ReadDimension(OVGenericDimension<int>& value) override;
    OVIStream& ReadRange(OVGenericRange<int>& value) override;
    // Throws OVException: text carries no object frames.
    OVIStream& ReadObject(OVStreamObject& object) override;

    // The bytes up to the next CR or LF; the run of line ends after them is
    // consumed, so blank lines never come back as lines.
    virtual std::string ReadLine();
    // The same; when the skipped line ends hold at least one LF, blankLines
    // becomes their count minus one (the number of blank lines after the
    // line), otherwise it keeps the caller's value.
    std::string ReadLine(int& blankLines);

private:
    // Peeks at the next byte; false at the end of the readable data.
    bool PeekByte(char& byte);
    void SkipWhiteSpace();
    // Reads a decimal number token; false when nothing is left to read.
    bool ReadNumber(std::int32_t& value);
};
