#pragma once

class OVMultiPageText;
class OVXML;

// A paged text's watermark as the "Watermarking" element. Made on the stack
// for one call; the cursor and the text are borrowed.
class OVWatermarkingXML
{
public:
    OVWatermarkingXML(OVXML* xml, OVMultiPageText* text);
    OVWatermarkingXML(const OVWatermarkingXML&) = delete;
    OVWatermarkingXML& operator=(const OVWatermarkingXML&) = delete;

    // Appends "Watermarking" under the cursor's node, its "Text" written
    // also when empty; the cursor stays on its node.
    void Write();
    // Clears the watermark with notice, then, when the cursor's node has a
    // "Watermarking" child, sets its "Text" with notice: a document without
    // the element shows no watermark. The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVMultiPageText* mText;
};
