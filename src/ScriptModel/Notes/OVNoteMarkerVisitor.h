#pragma once

#include "OVNameObjectVisitor.h"

// Converts a note kind's name and its marker character to Mac OS Roman.
class OVNoteMarkerVisitor : public OVNameObjectVisitor
{
public:
    ~OVNoteMarkerVisitor() override;

    // Nothing for null; the name of any name object; the marker of a kind.
    void Visit(OVStreamObject* object) override;
};
