#pragma once

#include <memory>

class OVSPParagraph;
class OVScript;

// Walks the paragraphs of one scene, into the columns of its dual-dialogue
// blocks. The usual loop runs from OVScene::GetFirstParagraph() while the
// iterator differs from a default-made one.
class OVSPParagraphIterator
{
public:
    // The end iterator.
    OVSPParagraphIterator();
    // A plain paragraph at the offset of the script's text.
    OVSPParagraphIterator(OVScript* script, int offset);

    OVSPParagraph* operator->() const { return mParagraph.get(); }
    OVSPParagraph& operator*() const { return *mParagraph; }
    OVSPParagraphIterator& operator++();
    // Two end markers are equal; an end marker and a paragraph differ; two
    // paragraphs are equal with the same text and offset.
    bool operator==(const OVSPParagraphIterator& other) const;
    bool operator!=(const OVSPParagraphIterator& other) const { return !(*this == other); }

    OVScript* GetScript() const { return mScript; }

private:
    std::shared_ptr<OVSPParagraph> mParagraph;
    OVScript* mScript = nullptr;
};
