#pragma once

#include "OVColor.h"
#include "OVNameObject.h"

#include <string>

// A colour the user knows by a name, such as a scene colour. A new one has
// no name and "no colour".
class OVNamedColor : public OVNameObject
{
public:
    OVNamedColor();
    OVNamedColor(const OVColor& color, const std::string& name);
    OVNamedColor(const OVColor& color, const char* name);
    ~OVNamedColor() override;

    OVNamedColor(const OVNamedColor&) = default;
    OVNamedColor& operator=(const OVNamedColor&) = default;

    // The name, then the colour as "Red", "Green", "Blue".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    const OVColor& GetColor() const { return mColor; }
    void SetColor(const OVColor& color) { mColor = color; }

    // Same colour and the same name byte for byte: unlike names elsewhere,
    // "Red" and "red" are two different colours here.
    bool operator==(const OVNamedColor& other) const;
    bool operator!=(const OVNamedColor& other) const { return !(*this == other); }

private:
    OVColor mColor;
};
