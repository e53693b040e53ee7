#pragma once

#include "OVSPParagraph.h"

#include <memory>

class OVEmbeddedDualDialogue;

// A dual-dialogue block met while walking a scene: it walks the paragraphs
// of the left column, then of the right one, as if they stood in the script
// text, then goes on after the block. Edits made through a column text are
// written back into the block when the paragraph goes.
class OVSPDualDialogueParagraph : public OVSPParagraph
{
public:
    // Loads the block of the script text's object at the offset and starts
    // on the left column's first paragraph.
    OVSPDualDialogueParagraph(int offset, OVSPText* text);
    OVSPDualDialogueParagraph(const OVSPDualDialogueParagraph&) = default;
    OVSPDualDialogueParagraph& operator=(const OVSPDualDialogueParagraph&) = default;
    ~OVSPDualDialogueParagraph() override;

    // The current column paragraph; as a plain paragraph once the columns
    // are done.
    OVElement GetElement() const override;
    OVGenericRange<int> GetRange() const override;
    std::string GetText() const override;
    // The current column's text.
    OVQuireText* GetSPText() const override;
    std::shared_ptr<OVSPParagraph> GetNext() override;
    int GetKind() const override { return kDualDialogueKind; }
    bool ContainsSelectionStart() const override { return false; }

private:
    std::shared_ptr<OVEmbeddedDualDialogue> mBlock;
    // Null once both columns are done.
    OVQuireText* mColumnText = nullptr;
    int mColumnOffset = 0;
};
