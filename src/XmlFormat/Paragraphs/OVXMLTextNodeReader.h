#pragma once

#include "OVFontDesc.h"
#include "OVXMLNodeReader.h"

#include <string>

class OVQuireText;

// Reads one "Text" run: appends its characters to the text and gives them
// the font attributes the element carries; a run without attributes keeps
// the format found at the end of the text.
class OVXMLTextNodeReader : public OVXMLNodeReader
{
public:
    // The text is borrowed from the factory.
    OVXMLTextNodeReader(OVXMLText* factory, OVXML* xml, OVQuireText* text);
    ~OVXMLTextNodeReader() override;

protected:
    // Every text and character-data child, joined in document order, so
    // that a comment or a CDATA section loses nothing.
    void ReadContent() override;
    void ReadAttributes() override;
    void Apply() override;

    virtual OVQuireText* GetText() const { return mText; }
    // Whether the element carries a font attribute that was read.
    bool HasFontAttributes() const { return mFontDesc.HasAnyValid(); }

private:
    OVQuireText* mText;
    OVFontDesc mFontDesc;
    std::string mCharacters;
};
