#pragma once

#include "OVElement.h"
#include "OVGenericRange.h"

#include <memory>
#include <string>

class OVQuireText;
class OVSPText;

// One paragraph of a scene, as a scene's paragraph iterator walks it: a
// position inside the paragraph of a script text. The paragraph after a
// scene's last one is an end marker; so is a default-made paragraph.
class OVSPParagraph
{
public:
    static constexpr int kPlainKind = 1;
    static constexpr int kDualDialogueKind = 2;

    // The end marker.
    OVSPParagraph() = default;
    OVSPParagraph(int offset, OVSPText* text) : mOffset(offset), mText(text), mAtEnd(false) {}
    OVSPParagraph(const OVSPParagraph&) = default;
    OVSPParagraph& operator=(const OVSPParagraph&) = default;
    virtual ~OVSPParagraph();

    // A copy of the paragraph's element; the empty element when its style
    // belongs to none.
    virtual OVElement GetElement() const;
    virtual int GetTypeCode() const;
    // The paragraph with its return.
    virtual OVGenericRange<int> GetRange() const;
    // Without its return, objects as their text, the case style not applied.
    virtual std::string GetText() const;
    // The text the paragraph lies in: the script text, or a column text of
    // a dual-dialogue block, which is not a script text.
    virtual OVQuireText* GetSPText() const;
    // The next paragraph of the scene, or the end marker after its last.
    virtual std::shared_ptr<OVSPParagraph> GetNext();
    virtual int GetKind() const { return kPlainKind; }
    // The selection start lies in the paragraph, its return left out, both
    // ends counted.
    virtual bool ContainsSelectionStart() const;

    int GetOffset() const { return mOffset; }
    void SetOffset(int offset) { mOffset = offset; }
    OVSPText* GetScriptText() const { return mText; }
    void SetScriptText(OVSPText* text) { mText = text; }
    bool IsAtEnd() const { return mAtEnd; }
    void SetAtEnd(bool atEnd) { mAtEnd = atEnd; }

protected:
    // The paragraph after this one in the script text: the end marker at
    // the scene's end, a dual-dialogue paragraph on a block.
    std::shared_ptr<OVSPParagraph> GetNextInScript() const;

private:
    int mOffset = 0;
    OVSPText* mText = nullptr;
    bool mAtEnd = true;
};
