#pragma once

#include "OVOStream.h"

#include <memory>
#include <string>

class OVXML;

// Writes keyed values as an XML document: every key becomes a child
// element, simple values become its text and geometric values its
// attributes. The document is built in memory and serialised into the memory
// object, UTF-8 from offset 0, when the stream is destroyed. Raw bytes, floats
// and copied blocks have no place in the document and are refused with
// OVException.
class OVXMLOStream : public OVOStream
{
public:
    // The memory object is emptied at once.
    OVXMLOStream(const std::string& rootName, OVMemObject& memory);
    // Serialises the document; a document that cannot be written leaves the
    // memory object as it was.
    ~OVXMLOStream() override;

    OVOStream& WriteInt8(std::int8_t value) override;
    OVOStream& WriteInt16(std::int16_t value) override;
    OVOStream& WriteInt(std::int32_t value) override;
    OVOStream& WriteLong(std::int32_t value) override;
    OVOStream& WriteBool(bool value) override;
    // Written as the signed 32-bit value.
    OVOStream& WriteUnsigned(std::uint32_t value) override;
    OVOStream& WriteFloat(float value) override;
    OVOStream& WriteStdString(const std::string& value) override;
    // The OVString forms write nothing.
    OVOStream& WriteString(const OVString& value) override;
    OVOStream& WriteCString(const char* value) override;
    // A child "Size" with the count, then "String0", "String1"...
    OVOStream& WriteStdStringVector(const std::vector<std::string>& value) override;
    OVOStream& WriteStringVector(const std::vector<OVString>& value) override;
    // Attributes "X", "Y".
    OVOStream& WritePoint(const OVGenericPoint<int>& value) override;
    // Attributes "Left", "Top", "Width", "Height": the position and size as
    // they are.
    OVOStream& WriteRect(const OVGenericRect<int>& value) override;
    // Attributes "Width", "Height".
    OVOStream& WriteDimension(const OVGenericDimension<int>& value) override;
    // Attributes "Start", "End".
    OVOStream& WriteRange(const OVGenericRange<int>& value) override;
    OVOStream& CopyBlockFrom(OVIStream& reader) override;
    // The object's values go into the current element, with no frame.
    OVOStream& WriteObject(OVStreamObject& object) override;
    void WriteBytes(const void* source, std::int32_t length) override;
    void BeginElement(const std::string& key) override;
    void EndElement() override;

private:
    std::unique_ptr<OVXML> mXML;
};
