/*
 * Builds the exception for unusable file bytes and words where reading stopped.
 */
#include "OVUnreadableDocumentException.h"

OVUnreadableDocumentException::OVUnreadableDocumentException(const std::string& reason)
    : OVException(reason, 0)
{}

std::string OVUnreadableDocumentException::DamagedAt(std::int64_t position, std::int64_t size)
{
    // Tested first, so an empty file (position 0, size 0) reports being cut off after 0 bytes.
    if (position >= size)
        return "ends too soon: it is cut off after " + std::to_string(size) + " bytes.";
    if (position > 0)
        return "is damaged at byte " + std::to_string(position) + ".";
    return "is damaged.";
}
