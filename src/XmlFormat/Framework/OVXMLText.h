#pragma once

#include "OVFontDesc.h"
#include "OVGenericRange.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class OVQuireText;
class OVXML;
class OVXMLNodeReader;
class OVXMLNodeWriter;

// The node factory of one text's content: picks the reader of an element by
// its name and the writer of a paragraph by the element that will hold it,
// and reads or writes a whole section of paragraphs. Made for one section;
// the cursor and the text are borrowed.
class OVXMLText
{
public:
    OVXMLText(OVXML* xml, OVQuireText* text);
    OVXMLText(const OVXMLText&) = delete;
    OVXMLText& operator=(const OVXMLText&) = delete;
    virtual ~OVXMLText();

    // The reader of the element under the cursor; never null: an unknown
    // name gets a reader that only walks the children.
    virtual std::unique_ptr<OVXMLNodeReader> CreateReader();
    // The writer of the paragraph [start, end), its "Paragraph" element
    // already made under the cursor's node.
    virtual std::unique_ptr<OVXMLNodeWriter> CreateWriter(const OVGenericRange<int>& range);

    // One "Paragraph" per paragraph of the text under the cursor's node:
    // one more than the text has paragraph marks.
    void WriteParagraphs();
    // The paragraphs inside a new child of that name.
    void WriteSection(const std::string& name);
    // Appends what the child of that name holds to the text, which stays
    // locked meanwhile; nothing without such a child.
    void ReadSection(const std::string& name);

    OVXML& GetXML() const { return *mXML; }
    OVQuireText* GetText() const { return mText; }

    // Whether a paragraph has been read into the text through this factory,
    // wherever its element stood: the next one then starts with a mark even
    // in a text that is still empty.
    bool HasStartedParagraph() const { return mStartedParagraph; }
    void SetStartedParagraph() { mStartedParagraph = true; }

    // The format a paragraph read gives its mark, which the next paragraph
    // puts in; taken once.
    void SetMarkFormat(const OVFontDesc& format) { mMarkFormat = format; }
    std::optional<OVFontDesc> TakeMarkFormat() { return std::exchange(mMarkFormat, std::nullopt); }

private:
    OVXML* mXML;
    OVQuireText* mText;
    bool mStartedParagraph = false;
    std::optional<OVFontDesc> mMarkFormat;
};
