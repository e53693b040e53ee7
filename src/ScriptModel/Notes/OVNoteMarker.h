#pragma once

#include "OVColor.h"
#include "OVNameObject.h"

#include <string>

// A kind of script note the writer defines: a name, a one-character marker
// shown with the notes of the kind, the id those notes refer to, and a
// colour. A new kind has no name, no marker, id 1 and black.
class OVNoteMarker : public OVNameObject
{
public:
    OVNoteMarker();
    OVNoteMarker(const OVNoteMarker&) = default;
    OVNoteMarker& operator=(const OVNoteMarker&) = default;
    ~OVNoteMarker() override;

    // The name, the marker as a sign-extended int32, the id as an int32, then
    // the colour as "Red", "Green", "Blue" (a missing component reads 0).
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // 0 means no marker.
    char GetMarker() const { return static_cast<char>(mMarker & 0xFF); }
    void SetMarker(char marker) { mMarker = static_cast<signed char>(marker); }

    int GetID() const { return mID; }
    void SetID(int id) { mID = id; }

    OVColor GetColor() const { return mColor; }
    void SetColor(const OVColor& color) { mColor = color; }

    // "[!] - Name" for lists of kinds; "[] - Name" without a marker.
    std::string GetMenuTitle() const;

private:
    // Kept as the byte's signed value, as the files store it.
    int mMarker;
    int mID;
    OVColor mColor;
};
