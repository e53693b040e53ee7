#pragma once

#include <string>

// One saved version of a project, as the server lists it: the number as
// the server writes it, the draft name and the comment (either may be
// empty, the comment may hold line breaks) and the save date as display
// text in local time (empty when the server's stamp does not read).
struct OVCorlanVersion
{
    std::string mVersion;
    std::string mDraftName;
    std::string mComment;
    std::string mSaveDate;

    bool operator==(const OVCorlanVersion& other) const = default;
};
