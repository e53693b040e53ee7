/*
 * Turns each element it is handed into a position and a kind, and appends a tab stop to the
 * caller's vector only when both can be used. Nothing is reported for an element that is left out.
 */
#include "OVXMLTabStopCollectionNodeReader.h"

#include "OVNumberText.h"
#include "OVXML.h"
#include "XMLTabStopKinds.h"

#include <string>

namespace {

const std::string kReadTabPosition = "Position";
const std::string kReadTabType = "Type";

// The third value of a tab stop read from a file.
constexpr std::int32_t kReadTabValue = 1;

} // namespace

OVXMLTabStopCollectionNodeReader::OVXMLTabStopCollectionNodeReader(OVXML* xml,
                                                                   std::vector<OVTabstop>* tabs)
    : OVXMLCollectionReader(xml), mTabs(tabs)
{}

OVXMLTabStopCollectionNodeReader::~OVXMLTabStopCollectionNodeReader() = default;

void OVXMLTabStopCollectionNodeReader::ReadElement()
{
    const std::int32_t position = ReadPosition();
    const std::int32_t type = ReadType();
    // The two helpers signal failure differently: -1 for the position, because 0 points is a valid
    // position, and 0 for the kind, because kinds start at 1.
    if (position == -1 || type == 0)
        return;
    mTabs->emplace_back(position, type, kReadTabValue);
}

std::int32_t OVXMLTabStopCollectionNodeReader::ReadPosition() const
{
    int points = 0;
    if (!ParseLengthToPoints(GetXML().GetAttribute(kReadTabPosition), points) || points < 0)
        return -1;
    return points;
}

std::int32_t OVXMLTabStopCollectionNodeReader::ReadType() const
{
    return StringToTabStopKind(GetXML().GetAttribute(kReadTabType));
}
