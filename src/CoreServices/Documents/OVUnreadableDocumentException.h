#pragma once

#include "OVException.h"

#include <cstdint>
#include <string>

// A reader or importer found a file's bytes unusable and knows why. The
// message is what is wrong with the file, worded to follow its name:
// "is damaged at byte 812.", "ends too soon: it is cut off after 40 bytes."
class OVUnreadableDocumentException : public OVException
{
public:
    explicit OVUnreadableDocumentException(const std::string& reason);

    // The words for bytes a reader stopped in: at the position, or cut off
    // when it reached the end of the size.
    static std::string DamagedAt(std::int64_t position, std::int64_t size);
};
