/*
 * Holds the note number given at construction and answers the fixed name that tells receivers its
 * kind.
 */
#include "OVNavigateScriptNoteNoScrollMessage.h"

OVNavigateScriptNoteNoScrollMessage::OVNavigateScriptNoteNoScrollMessage(std::int32_t noteNumber)
    : mNoteNumber(noteNumber)
{}

OVNavigateScriptNoteNoScrollMessage::~OVNavigateScriptNoteNoScrollMessage() = default;

std::string OVNavigateScriptNoteNoScrollMessage::GetName() const
{
    return kName;
}
