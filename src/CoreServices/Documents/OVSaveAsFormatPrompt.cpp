/*
 * Returns from Run at once and answers suppressed, which makes ShowSaveAsFormatPrompt store false.
 */
#include "OVSaveAsFormatPrompt.h"

OVSaveAsFormatPrompt::~OVSaveAsFormatPrompt() = default;

void OVSaveAsFormatPrompt::Run() {}

bool OVSaveAsFormatPrompt::IsSuppressed() const
{
    return true;
}
