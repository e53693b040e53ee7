/*
 * Answers both texts empty, which makes SaveIfDescribed return before it reaches Save; a direct
 * call to Save does nothing either.
 */
#include "OVNullSaveAsFormat.h"

OVNullSaveAsFormat::~OVNullSaveAsFormat() = default;

std::string OVNullSaveAsFormat::GetExtension() const
{
    return {};
}

std::string OVNullSaveAsFormat::GetDescription() const
{
    return {};
}

void OVNullSaveAsFormat::Save(OVDocument* /*document*/, const OVFileSpec& /*file*/,
                              bool /*copyOnly*/)
{}
