#pragma once

#include "OVCommandImp.h"

class OVSpellCheckedTextPane;
class OVTextInterface;
class OVTextPane;

// The base of the spelling commands of a text pane's context menu; each
// works on the pane's remembered problem range.
class OVSpellingCommand : public OVCommandImp
{
public:
    // The pane is not owned; its spelling role is null when it has none.
    explicit OVSpellingCommand(OVTextPane* pane);
    ~OVSpellingCommand() override;

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

    OVSpellCheckedTextPane* GetSpellCheckedPane() const { return mPane; }
    OVTextInterface* GetText() const { return mText; }
    OVTextPane* GetTextPane() const { return mTextPane; }

private:
    OVSpellCheckedTextPane* mPane;
    OVTextInterface* mText;
    OVTextPane* mTextPane;
};
