#pragma once

class OVMultiPageText;
class OVXML;

// The page set-up of a document's body text as the "PageLayout" element:
// margins, leading, smart quotes, the three display colours and the paper.
// Made for one WriteSection or ReadSection call; the cursor and the text are
// borrowed. A file without the element gives the text the defaults (margins
// of 72, 72, 36 and 36 points, normal leading, smart quotes on, black on
// white with grey invisibles) and keeps its paper.
class OVXMLPageLayoutNode
{
public:
    explicit OVXMLPageLayoutNode(OVXML* xml);
    OVXMLPageLayoutNode(const OVXMLPageLayoutNode&) = delete;
    OVXMLPageLayoutNode& operator=(const OVXMLPageLayoutNode&) = delete;
    virtual ~OVXMLPageLayoutNode();

    // Reads the attributes and children of the cursor's element into the
    // text; the cursor stays on the element.
    virtual void Read();
    // Writes them onto the cursor's element; the cursor stays on it.
    virtual void Write();
    virtual OVMultiPageText* GetText() const = 0;

    // Appends "PageLayout" under the cursor's node and writes it; the cursor
    // ends where it started.
    void WriteSection();
    // Reads the cursor's child "PageLayout", or, without one, reads the
    // cursor's own node, whose missing attributes give the defaults.
    void ReadSection();

protected:
    OVXML& GetXML() const { return *mXML; }

private:
    void ReadMargins(OVMultiPageText& text);
    void ReadPaper(OVMultiPageText& text);

    OVXML* mXML;
};
