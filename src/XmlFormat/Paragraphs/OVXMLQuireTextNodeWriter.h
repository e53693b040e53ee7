#pragma once

#include "OVXMLTextNodeWriter.h"

class OVQuireText;

// Writes a "Text" run of a text object: every attribute that is the same
// over the run, and its characters as typed, embedded objects as their
// text.
class OVXMLQuireTextNodeWriter : public OVXMLTextNodeWriter
{
public:
    // The text is borrowed.
    OVXMLQuireTextNodeWriter(OVQuireText* text, const OVGenericRange<int>& range, OVXML* xml);
    ~OVXMLQuireTextNodeWriter() override;

protected:
    OVFontDesc GetFontDesc(const OVGenericRange<int>& range) const override;
    // Case styles are not applied: they stay styles.
    std::string GetText(const OVGenericRange<int>& range) const override;

private:
    OVQuireText* mText;
};
