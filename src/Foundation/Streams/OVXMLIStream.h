#pragma once

#include "OVIStream.h"
#include "OVXML.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

// Reads keyed values from an XML document as OVXMLOStream writes them: every
// key is a child element, simple values are its text and geometric values
// its attributes. Reading the children of an element in document order is a
// short walk from the child read last. Every 25 elements entered (counted
// over all XML readers) post an "Increment Progress" of 25. Raw bytes, floats
// and copied blocks have no place in the document and are refused with
// OVException.
class OVXMLIStream : public OVIStream
{
public:
    // Throws OVException "Corrupted file" (code 0) when the bytes are not a
    // well-formed document.
    explicit OVXMLIStream(OVMemObject& memory);
    ~OVXMLIStream() override;

    // The text as a decimal number; 0 when it is not one.
    OVIStream& ReadInt8(std::int8_t& value) override;
    OVIStream& ReadInt16(std::int16_t& value) override;
    OVIStream& ReadInt(std::int32_t& value) override;
    OVIStream& ReadLong(std::int32_t& value) override;
    // True exactly for the text "true".
    OVIStream& ReadBool(bool& value) override;
    OVIStream& ReadFloat(float& value) override;
    OVIStream& ReadStdString(std::string& value) override;
    // The OVString forms read nothing.
    OVIStream& ReadString(OVString& value) override;
    OVIStream& ReadStringVector(std::vector<OVString>& value) override;
    // Replaces the items when the element has a child "Size"; an item that
    // is missing is skipped.
    OVIStream& ReadStdStringVector(std::vector<std::string>& value) override;
    // Attributes; each one missing or not a number reads as -1.
    OVIStream& ReadPoint(OVGenericPoint<int>& value) override;
    OVIStream& ReadRect(OVGenericRect<int>& value) override;
    OVIStream& ReadDimension(OVGenericDimension<int>& value) override;
    OVIStream& ReadRange(OVGenericRange<int>& value) override;
    OVIStream& CopyBlockTo(OVOStream& writer) override;
    // The object reads its values from the current element, with no frame.
    OVIStream& ReadObject(OVStreamObject& object) override;
    void ReadBytes(void* destination, std::int32_t length) override;
    bool EnterElement(const std::string& key) override;
    void LeaveElement() override;

    // Elements in the document, the root included.
    int CountElements() const;

    static constexpr int kProgressStep = 25;

private:
    // For one level of the document: the child entered last, and whether
    // the reader is inside it now.
    struct Level
    {
        OVXMLNode mNode;
        bool mOpen;
    };

    std::int32_t ReadTextNumber() const;
    std::int32_t ReadIntAttribute(const std::string& name) const;
    static void CountEnteredElement();

    std::unique_ptr<OVXML> mXML;
    std::deque<Level> mLevels;

    inline static std::int32_t sEnteredElements = 0;
};
