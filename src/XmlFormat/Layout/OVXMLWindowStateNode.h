#pragma once

class OVQuireDocument;
class OVXML;

// Where a document's window stood and how it was shown, as the
// "WindowState" element: its frame and its normal, maximized or minimized
// mode. Made on the stack for one call; the cursor and the document are
// borrowed.
class OVXMLWindowStateNode
{
public:
    OVXMLWindowStateNode(OVXML* xml, OVQuireDocument* document);

    // Appends "WindowState" under the cursor's node; the cursor stays there.
    // A document without a window writes 0, 0, 0, 0 and "Normal".
    void Write();
    // Hands the cursor's child "WindowState" to the document's window. A
    // state without a positive width and height is dropped, and so the
    // window keeps its frame; without the element nothing happens.
    void Read();

private:
    OVXML* mXML;
    OVQuireDocument* mDocument;
};
