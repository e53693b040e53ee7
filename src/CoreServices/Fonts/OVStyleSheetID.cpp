/*
 * Stores and streams the pair of ids that ties a paragraph to its element style, and decides when
 * two such pairs name the same style.
 */
#include "OVStyleSheetID.h"

#include "OVNamedValue.h"

#include <cstdlib>

OVStyleSheetID::OVStyleSheetID() : mConsistent(true), mStyleID(0), mParStyleID(0) {}

OVStyleSheetID::OVStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent)
    : mConsistent(consistent), mStyleID(styleID), mParStyleID(paragraphStyleID)
{}

OVStyleSheetID::~OVStyleSheetID() = default;

void OVStyleSheetID::Read(OVIStream& stream)
{
    ReadNamedValue(stream, "StyleID", mStyleID);
    ReadNamedValue(stream, "ParagraphStyleID", mParStyleID);
    ReadNamedValue(stream, "Consistent", mConsistent);
}

void OVStyleSheetID::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "StyleID", mStyleID);
    WriteNamedValue(stream, "ParagraphStyleID", mParStyleID);
    WriteNamedValue(stream, "Consistent", mConsistent);
}

// Paragraph style ids 7 and -7 match, even when the style ids or consistent flags differ, so equal
// objects are not interchangeable.
bool OVStyleSheetID::operator==(const OVStyleSheetID& other) const
{
    // Widened first: the magnitude of the most negative id does not fit.
    return std::llabs(mParStyleID) == std::llabs(other.mParStyleID);
}
