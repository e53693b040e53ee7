#pragma once

#include "OVFontDesc.h"
#include "OVGenericRange.h"
#include "OVXMLNodeWriter.h"

#include <string>

// Writes one "Text" run: the font attributes of its range, then its
// characters. The paragraph's closing mark is never among them.
class OVXMLTextNodeWriter : public OVXMLNodeWriter
{
public:
    OVXMLTextNodeWriter(OVXML* xml, const OVGenericRange<int>& range);
    ~OVXMLTextNodeWriter() override;

    void Write() override;

protected:
    virtual void WriteAttributes();
    virtual void WriteText();
    virtual OVGenericRange<int> GetRange() const { return mRange; }
    // Valid where a field is the same over the whole range.
    virtual OVFontDesc GetFontDesc(const OVGenericRange<int>& range) const = 0;
    virtual std::string GetText(const OVGenericRange<int>& range) const = 0;

private:
    OVGenericRange<int> mRange;
};
