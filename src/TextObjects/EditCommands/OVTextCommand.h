#pragma once

#include "OVCommandImp.h"

class OVRangeSpec;
class OVTextInterface;

// The base of the edit commands of a text pane (Cut, Copy, Paste, Clear,
// Select All): each works on the pane's text through its text interface.
class OVTextCommand : public OVCommandImp
{
public:
    // The undo steps of the commands that change the text.
    static constexpr int kUndoCut = 13;
    static constexpr int kUndoClear = 12;
    static constexpr int kUndoPaste = 4;

    // The text is not owned.
    explicit OVTextCommand(OVTextInterface* text);
    ~OVTextCommand() override;

    // Puts a styled scrap of the range under "PAG5" and its plain text
    // (case attributes applied, embedded objects left out) under "TEXT".
    // A text that makes no scrap leaves the clipboard as it was.
    static void CopyToClipboard(OVTextInterface& text, const OVRangeSpec& range);

protected:
    // Whether the selection holds anything.
    bool HasSelection() const;

    OVTextInterface* mText;
};
