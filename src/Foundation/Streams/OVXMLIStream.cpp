/*
 * Parses a whole XML document up front, then answers keyed reads by moving the document's current
 * node. EnterElement moves to the element for a key, a Read method takes its text or attributes,
 * and LeaveElement moves back to the parent, so a LeaveElement belongs after each successful
 * EnterElement. mLevels remembers the child entered last on each level, which lets the next lookup
 * start beside it. The progress count is shared by all readers.
 */
#include "OVXMLIStream.h"

#include "OVException.h"
#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVStreamObject.h"
#include "OVXMLFactory.h"
#include "XMLTextConversion.h"

#include <map>

namespace {

// Items of a string vector are the children "String0", "String1"...
const std::string kReadStringItemPrefix = "String";

// Being noreturn lets the refusing overrides end without returning a stream.
[[noreturn]] void ThrowBinaryReadNotInXML(const std::string& operation)
{
    throw OVException(operation + " cannot read binary data from an XML stream", 0);
}

} // namespace

OVXMLIStream::OVXMLIStream(OVMemObject& memory)
    : OVIStream(memory), mXML(OVXMLFactory::Instance()->CreateXML())
{
    // Without a document there is nothing to read; the binary reader reports
    // damaged data the same way.
    if (!mXML->Parse(memory))
        throw OVException("Corrupted file", 0);
}

OVXMLIStream::~OVXMLIStream() = default;

std::int32_t OVXMLIStream::ReadTextNumber() const
{
    int value = 0;
    ParseXMLInt(mXML->GetText(), value);
    return value;
}

std::int32_t OVXMLIStream::ReadIntAttribute(const std::string& name) const
{
    return mXML->GetIntAttribute(name);
}

OVIStream& OVXMLIStream::ReadInt8(std::int8_t& value)
{
    // The first byte of the text is the value itself: "7" reads as 55, the character's code. Empty
    // text leaves value unchanged.
    const std::string text = mXML->GetText();
    if (!text.empty())
        value = static_cast<std::int8_t>(text[0]);
    return *this;
}

OVIStream& OVXMLIStream::ReadInt16(std::int16_t& value)
{
    // Numbers outside 16 bits wrap: 70000 reads as 4464.
    value = static_cast<std::int16_t>(ReadTextNumber());
    return *this;
}

OVIStream& OVXMLIStream::ReadInt(std::int32_t& value)
{
    value = ReadTextNumber();
    return *this;
}

OVIStream& OVXMLIStream::ReadLong(std::int32_t& value)
{
    value = ReadTextNumber();
    return *this;
}

OVIStream& OVXMLIStream::ReadBool(bool& value)
{
    value = mXML->GetText() == "true";
    return *this;
}

OVIStream& OVXMLIStream::ReadFloat(float&)
{
    ThrowBinaryReadNotInXML("ReadFloat");
}

OVIStream& OVXMLIStream::ReadStdString(std::string& value)
{
    value = mXML->GetText();
    return *this;
}

OVIStream& OVXMLIStream::ReadString(OVString&)
{
    return *this;
}

OVIStream& OVXMLIStream::ReadStringVector(std::vector<OVString>&)
{
    return *this;
}

OVIStream& OVXMLIStream::ReadStdStringVector(std::vector<std::string>& value)
{
    // Without a "Size" child the caller's list stays as it was, not emptied.
    if (!mXML->GoToChild("Size"))
        return *this;
    value.clear();
    int count = 0;
    ParseXMLInt(mXML->GetText(), count);

    // One pass over the children picks the items "String0" to the count
    // less one, in the order of their numbers; a missing one is skipped. The
    // stored count alone never drives a loop, so a damaged one cannot make
    // the reader spin.
    std::map<int, std::string> items;
    // Back from "Size" to the list element, whose children are the items.
    mXML->GoToParent();
    if (mXML->GoToFirstChild()) {
        do {
            const std::string name = mXML->GetNodeName();
            // In a do-while, continue still runs the loop condition, so the walk moves on to the
            // next sibling.
            if (name.compare(0, kReadStringItemPrefix.size(), kReadStringItemPrefix) != 0)
                continue;
            const std::string number = name.substr(kReadStringItemPrefix.size());
            int index = -1;
            // Formatting the index back accepts one spelling per number, so "String01" is not
            // taken for item 1. With a count of 2, "String2" is out of range. emplace keeps the
            // first of two equal items.
            if (ParseXMLInt(number, index) && index >= 0 && index < count &&
                FormatXMLInt(index) == number)
                items.emplace(index, mXML->GetText());
        } while (mXML->GoToNextSibling());
        // The reader must stand on the list element again, or the caller's LeaveElement would
        // climb from the wrong node.
        mXML->GoToParent();
    }
    for (auto& item : items)
        value.push_back(std::move(item.second));
    return *this;
}

OVIStream& OVXMLIStream::ReadPoint(OVGenericPoint<int>& value)
{
    value.mX = ReadIntAttribute("X");
    value.mY = ReadIntAttribute("Y");
    return *this;
}

OVIStream& OVXMLIStream::ReadRect(OVGenericRect<int>& value)
{
    value.mX = ReadIntAttribute("Left");
    value.mY = ReadIntAttribute("Top");
    value.mWidth = ReadIntAttribute("Width");
    value.mHeight = ReadIntAttribute("Height");
    return *this;
}

OVIStream& OVXMLIStream::ReadDimension(OVGenericDimension<int>& value)
{
    value.mWidth = ReadIntAttribute("Width");
    value.mHeight = ReadIntAttribute("Height");
    return *this;
}

OVIStream& OVXMLIStream::ReadRange(OVGenericRange<int>& value)
{
    value.mStart = ReadIntAttribute("Start");
    value.mEnd = ReadIntAttribute("End");
    return *this;
}

OVIStream& OVXMLIStream::CopyBlockTo(OVOStream&)
{
    ThrowBinaryReadNotInXML("CopyBlockTo");
}

OVIStream& OVXMLIStream::ReadObject(OVStreamObject& object)
{
    object.Read(*this);
    return *this;
}

void OVXMLIStream::ReadBytes(void*, std::int32_t)
{
    ThrowBinaryReadNotInXML("ReadBytes");
}

void OVXMLIStream::CountEnteredElement()
{
    // The count runs from 0 to 24 and posts on wrapping to 0. It is taken before the lookup, so
    // keys that are not found count too.
    sEnteredElements = (sEnteredElements + 1) % kProgressStep;
    if (sEnteredElements != 0)
        return;
    // Tests and tools may run without a notification centre; none is built
    // for a progress report.
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance()) {
        const OVProgressMessages::OVIncrementProgressMessage increment(kProgressStep, "");
        center->Post(OVNotification(&increment, nullptr));
    }
}

bool OVXMLIStream::EnterElement(const std::string& key)
{
    CountEnteredElement();

    // A closed last level means a child was already read here. After "A" is entered and left,
    // entering "B" searches from A and overwrites A's entry; entering "C" inside B finds B open
    // and adds a level instead.
    if (!mLevels.empty() && !mLevels.back().mOpen) {
        // Look next to the child read last on this level first.
        const OVXMLNode here = mXML->GetCurrentNode();
        mXML->SetCurrentNode(mLevels.back().mNode);
        if (mXML->FindSibling(key)) {
            mLevels.back() = {mXML->GetCurrentNode(), true};
            return true;
        }
        // GoToChild below must start from the element the reader is in, not from the child read
        // last.
        mXML->SetCurrentNode(here);
    }
    if (!mXML->GoToChild(key))
        return false;
    mLevels.push_back({mXML->GetCurrentNode(), true});
    return true;
}

void OVXMLIStream::LeaveElement()
{
    mXML->GoToParent();
    // A closed last entry describes the children of the element being left, so it goes. If no
    // child was entered, the last entry is that element itself and stays, marked closed, as the
    // starting point for its siblings.
    if (!mLevels.empty() && !mLevels.back().mOpen)
        mLevels.pop_back();
    if (!mLevels.empty())
        mLevels.back().mOpen = false;
}

int OVXMLIStream::CountElements() const
{
    return mXML->CountElements();
}
