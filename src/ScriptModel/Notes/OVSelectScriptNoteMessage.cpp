/*
 * Carries a note number to the receivers, under the fixed name kName.
 */
#include "OVSelectScriptNoteMessage.h"

OVSelectScriptNoteMessage::OVSelectScriptNoteMessage(std::int32_t noteNumber)
    : mNoteNumber(noteNumber)
{}

OVSelectScriptNoteMessage::~OVSelectScriptNoteMessage() = default;

std::string OVSelectScriptNoteMessage::GetName() const
{
    return kName;
}
