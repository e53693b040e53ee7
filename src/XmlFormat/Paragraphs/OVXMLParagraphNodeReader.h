#pragma once

#include "OVParagraphDesc.h"
#include "OVXMLNodeReader.h"

#include <cstdint>
#include <memory>

class OVAbstractParagraphRun;
class OVQuireText;

// Reads one "Paragraph": starts a paragraph at the end of the text and
// formats it before its runs are read, so the runs are appended into it;
// after them takes its user data into the paragraph's run. The paragraph
// being read is always the last one of the text.
class OVXMLParagraphNodeReader : public OVXMLNodeReader
{
public:
    OVXMLParagraphNodeReader(OVXMLText* factory, OVXML* xml);
    ~OVXMLParagraphNodeReader() override;

    // The element and its children, then the user data.
    void Read() override;

protected:
    void ReadContent() override {}
    void ReadAttributes() override;
    // Starts and formats the paragraph.
    void Apply() override;

    // Adds a paragraph mark at the end unless the text is empty and this is
    // the first paragraph read into it: an empty text's one paragraph is
    // reused.
    virtual void StartParagraph();
    // The valid fields of the description onto the paragraph.
    virtual void ApplyParagraphFormat();
    // The text read into.
    virtual OVQuireText* GetText() const = 0;
    // A new run of the text's run class.
    virtual std::unique_ptr<OVAbstractParagraphRun> CreateParagraphRun() const = 0;
    // The run that starts at the paragraph; null when there is none.
    virtual OVAbstractParagraphRun* GetParagraphRun() const;
    // The same, made when missing; null when the text keeps no runs.
    virtual OVAbstractParagraphRun* GetOrCreateParagraphRun();

    // Where the paragraph being read starts.
    std::int32_t GetParagraphStart() const { return mStart; }
    OVParagraphDesc& GetParagraphDesc() { return mParagraphDesc; }

private:
    // A new paragraph carries the tab stops of the one before it; its own,
    // if any, come with its children.
    void ClearCarriedTabstops();
    void ReadUserData();

    OVParagraphDesc mParagraphDesc;
    std::int32_t mStart = 0;
};
