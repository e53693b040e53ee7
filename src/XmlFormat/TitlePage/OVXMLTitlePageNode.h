#pragma once

class OVMultiPageText;
class OVXML;

// A script's title page as the "TitlePage" element: the page's own header
// and footer, its paragraphs and how it was being viewed, nested as the
// body text of a text document has them at the root. Made on the stack for
// one call; the cursor and the title-page text are borrowed.
class OVXMLTitlePageNode
{
public:
    OVXMLTitlePageNode(OVXML* xml, OVMultiPageText* titlePage);
    OVXMLTitlePageNode(const OVXMLTitlePageNode&) = delete;
    OVXMLTitlePageNode& operator=(const OVXMLTitlePageNode&) = delete;

    // Appends "TitlePage" with "HeaderAndFooter", "Content" and "TextState"
    // under the cursor's node; the cursor stays there.
    void Write();
    // Reads the cursor's child "TitlePage", when there is one: the header
    // and footer are emptied and read, the paragraphs appended to the text
    // (the caller empties it first) and the view state applied. Without
    // "TitlePage" nothing changes. The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVMultiPageText* mTitlePage;
};
