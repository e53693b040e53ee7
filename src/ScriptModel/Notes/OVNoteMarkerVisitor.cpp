/*
 * Lets the base visitor handle the object first, then converts a note kind's marker by way of a
 * one-character string, keeping the first character.
 */
#include "OVNoteMarkerVisitor.h"

#include "HighCharacters.h"
#include "OVNoteMarker.h"

#include <string>

OVNoteMarkerVisitor::~OVNoteMarkerVisitor() = default;

void OVNoteMarkerVisitor::Visit(OVStreamObject* object)
{
    OVNameObjectVisitor::Visit(object);
    auto* marker = dynamic_cast<OVNoteMarker*>(object);
    if (marker == nullptr)
        return;
    std::string character(1, marker->GetMarker());
    ConvertHighCharacters(character);
    marker->SetMarker(character[0]);
}
