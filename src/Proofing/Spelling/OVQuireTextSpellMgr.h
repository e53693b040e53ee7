#pragma once

#include "OVSpellCheck.h"

class OVQuireText;
class OVTextInterface;

// The spell manager of one text object: it cuts the text's words, resolves
// ranges on it and tells the text's automatic checkers which ranges to check
// again. Every spelling client of a text works through one: the pane's idle
// checker, the spelling window's walk and the context-menu commands. It
// never owns the text.
class OVQuireTextSpellMgr : public OVSpellCheck
{
public:
    // Checks with the text's own spell-check data. The policy is owned from
    // here on; null means the base policy. A null text gives a manager that
    // finds no words and resolves no ranges.
    OVQuireTextSpellMgr(OVQuireText* text, OVIgnoreUncapPolicy* policy);
    ~OVQuireTextSpellMgr() override;

    // Posts "Invalidate Range" at once on the global centre with the range
    // resolved on the text, this manager and the priority; the text is the
    // sender. Nothing without a text.
    void InvalidateRange(const OVRangeSpec& range, bool priority) override;
    // The next word at or after the offset; not found without a text or past
    // the last word.
    OVWordToken GetWordAt(int offset) override;
    // {0x7FFFFFFF, 0} without a text.
    OVGenericRange<int> GetRange(const OVRangeSpec& range) override;
    char GetTextByte(int offset) override;
    virtual OVQuireText* GetQuireText();

private:
    OVTextInterface* mText;
};
