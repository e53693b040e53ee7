/*
 * Builds an XML document in step with the keyed writes and stores it when the stream is destroyed.
 * BeginElement adds a child and makes it current, the Write methods fill the current element with
 * text or attributes, and EndElement returns to the parent. Each BeginElement therefore needs its
 * EndElement, or later values land one level too deep. The memory object must outlive the stream,
 * because the destructor does the storing.
 */
#include "OVXMLOStream.h"

#include "OVException.h"
#include "OVStreamObject.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLNewNode.h"
#include "XMLTextConversion.h"

namespace {

// Items of a string vector are the children "String0", "String1"...
const std::string kWrittenStringItemPrefix = "String";

[[noreturn]] void ThrowBinaryWriteNotInXML(const std::string& operation)
{
    throw OVException(operation + " cannot write binary data into an XML stream", 0);
}

} // namespace

OVXMLOStream::OVXMLOStream(const std::string& rootName, OVMemObject& memory)
    : OVOStream(memory), mXML(OVXMLFactory::Instance()->CreateXML())
{
    mXML->CreateDocument(rootName);
}

// Defined here because the header only declares OVXML, and unique_ptr needs the full type to
// delete it.
OVXMLOStream::~OVXMLOStream()
{
    try {
        // The destructor body runs before mXML and the base stream are destroyed, so both are
        // still usable.
        mXML->Serialize(*this);
    } catch (...) {
        // A destructor cannot report; Serialize leaves the store alone when
        // the document cannot be written.
    }
}

OVOStream& OVXMLOStream::WriteInt8(std::int8_t value)
{
    // Stored as one character, not as digits: 65 becomes "A". ReadInt8 takes that byte back.
    mXML->AddText(std::string(1, static_cast<char>(value)));
    return *this;
}

OVOStream& OVXMLOStream::WriteInt16(std::int16_t value)
{
    return WriteLong(value);
}

OVOStream& OVXMLOStream::WriteInt(std::int32_t value)
{
    return WriteLong(value);
}

OVOStream& OVXMLOStream::WriteLong(std::int32_t value)
{
    mXML->AddText(FormatXMLInt(value));
    return *this;
}

OVOStream& OVXMLOStream::WriteBool(bool value)
{
    mXML->AddText(value ? "true" : "false");
    return *this;
}

OVOStream& OVXMLOStream::WriteUnsigned(std::uint32_t value)
{
    // Values above 2147483647 come out negative: 4294967295 is written as "-1".
    return WriteLong(static_cast<std::int32_t>(value));
}

OVOStream& OVXMLOStream::WriteFloat(float)
{
    ThrowBinaryWriteNotInXML("WriteFloat");
}

OVOStream& OVXMLOStream::WriteStdString(const std::string& value)
{
    mXML->AddText(value);
    return *this;
}

OVOStream& OVXMLOStream::WriteString(const OVString&)
{
    return *this;
}

OVOStream& OVXMLOStream::WriteCString(const char*)
{
    return *this;
}

OVOStream& OVXMLOStream::WriteStdStringVector(const std::vector<std::string>& value)
{
    {
        // The block ends the life of size before the first item is made, as the reader looks for
        // "Size" and the items side by side. A list of "a" and "b" gives Size 2, String0 "a" and
        // String1 "b".
        OVXMLNewNode size(*mXML, "Size");
        size.AddText(FormatXMLInt(static_cast<int>(value.size())));
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        OVXMLNewNode item(*mXML, kWrittenStringItemPrefix + FormatXMLInt(static_cast<int>(i)));
        item.AddText(value[i]);
    }
    return *this;
}

OVOStream& OVXMLOStream::WriteStringVector(const std::vector<OVString>&)
{
    return *this;
}

OVOStream& OVXMLOStream::WritePoint(const OVGenericPoint<int>& value)
{
    mXML->SetIntAttribute("X", value.mX);
    mXML->SetIntAttribute("Y", value.mY);
    return *this;
}

OVOStream& OVXMLOStream::WriteRect(const OVGenericRect<int>& value)
{
    // The reader looks these attributes up by name, so a renamed one would no longer be found by
    // ReadRect.
    mXML->SetIntAttribute("Left", value.mX);
    mXML->SetIntAttribute("Top", value.mY);
    mXML->SetIntAttribute("Width", value.mWidth);
    mXML->SetIntAttribute("Height", value.mHeight);
    return *this;
}

OVOStream& OVXMLOStream::WriteDimension(const OVGenericDimension<int>& value)
{
    mXML->SetIntAttribute("Width", value.mWidth);
    mXML->SetIntAttribute("Height", value.mHeight);
    return *this;
}

OVOStream& OVXMLOStream::WriteRange(const OVGenericRange<int>& value)
{
    mXML->SetIntAttribute("Start", value.mStart);
    mXML->SetIntAttribute("End", value.mEnd);
    return *this;
}

OVOStream& OVXMLOStream::CopyBlockFrom(OVIStream&)
{
    ThrowBinaryWriteNotInXML("CopyBlockFrom");
}

OVOStream& OVXMLOStream::WriteObject(OVStreamObject& object)
{
    // The object's keys join those already in the current element, so they must differ from its
    // other keys.
    object.Write(*this);
    return *this;
}

void OVXMLOStream::WriteBytes(const void*, std::int32_t)
{
    ThrowBinaryWriteNotInXML("WriteBytes");
}

void OVXMLOStream::BeginElement(const std::string& key)
{
    mXML->CreateChild(key);
}

void OVXMLOStream::EndElement()
{
    mXML->GoToParent();
}
