/*
 * Builds a message that carries a note number and answers to the fixed name kName.
 */
#include "OVNavigateScriptNoteMessage.h"

OVNavigateScriptNoteMessage::OVNavigateScriptNoteMessage(std::int32_t noteNumber)
    : mNoteNumber(noteNumber)
{}

OVNavigateScriptNoteMessage::~OVNavigateScriptNoteMessage() = default;

std::string OVNavigateScriptNoteMessage::GetName() const
{
    return kName;
}
