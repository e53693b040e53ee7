#pragma once

#include "OVGenericRange.h"
#include "OVParagraphDesc.h"
#include "OVXMLNodeWriter.h"

#include <memory>

class OVAbstractParagraphRun;
class OVQuireParagraph;
class OVQuireText;

// Writes one "Paragraph": its format attributes, one run element per style
// run of its characters (an embedded object is a run of its own; runs that
// differ only in the spell checker's mark are one), then the
// user data of its paragraph run. The range is the paragraph without its
// closing mark.
class OVXMLParagraphNodeWriter : public OVXMLNodeWriter
{
public:
    OVXMLParagraphNodeWriter(OVXML* xml, const OVGenericRange<int>& range);
    ~OVXMLParagraphNodeWriter() override;

    // WriteAttributes, then WriteChildren.
    void Write() override;

protected:
    // The writer of a run of characters within the paragraph: one style
    // run, or several that differ only in the spell checker's mark, or the
    // empty range at the start of an empty paragraph.
    virtual std::unique_ptr<OVXMLNodeWriter> CreateTextWriter(const OVGenericRange<int>& range);
    // The writer of a style run that carries an embedded object.
    virtual std::unique_ptr<OVXMLNodeWriter> CreateObjectWriter(const OVQuireParagraph& styleRun);
    // Valid where a field is the same over the paragraph.
    virtual OVParagraphDesc GetParagraphDesc() const;
    virtual void WriteAttributes();
    // The text written from.
    virtual OVQuireText* GetText() const = 0;
    virtual void WriteChildren();
    // The run that starts at the paragraph; null when there is none.
    virtual OVAbstractParagraphRun* GetParagraphRun() const;

    const OVGenericRange<int>& GetRange() const { return mRange; }
    // The style run's range within the paragraph.
    OVGenericRange<int> ClipToParagraph(const OVQuireParagraph& styleRun) const;

    // The runs, then how the paragraph's mark differs from the format a
    // reader gives it, where it does.
    void WriteRuns();
    // The run's user data, their offsets counted without the paragraph's
    // embedded objects; the run's own items are not touched.
    void WriteUserData();

private:
    void WriteMarkFormat();

    OVGenericRange<int> mRange;
};
