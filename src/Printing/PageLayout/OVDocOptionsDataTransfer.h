#pragma once

class OVQuireText;

// The options tab of the page layout sheet: what it shows and what OK
// applies to the text.
struct OVDocOptionsDataTransfer
{
    bool mSmartQuotes = false;
    // The line-spacing pop-up's index: very tight, tight, normal, loose, one
    // more than the document leading (-1 to 2).
    int mLineSpacingIndex = 2;
    // Breaking dialogue and action at sentences is a script's option.
    bool mDialogueBreakAvailable = false;
    bool mBreakAtSentences = false;
    OVQuireText* mText = nullptr;

    // The text's current options.
    static OVDocOptionsDataTransfer FromText(OVQuireText* text);
    // Smart quotes, then the spacing when it changed (a script rebuilds its
    // dual dialogues with it), then a script's sentence breaks.
    void Apply() const;
};
