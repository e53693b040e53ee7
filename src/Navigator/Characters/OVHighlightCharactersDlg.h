#pragma once

class OVScript;

// The Highlight Characters dialog of a script; its platform half shows it.
class OVHighlightCharactersDlg
{
public:
    explicit OVHighlightCharactersDlg(OVScript* script) : mScript(script) {}
    virtual ~OVHighlightCharactersDlg() = default;

    OVHighlightCharactersDlg(const OVHighlightCharactersDlg&) = delete;
    OVHighlightCharactersDlg& operator=(const OVHighlightCharactersDlg&) = delete;

    virtual void Show() = 0;
    OVScript* GetScript() const { return mScript; }

private:
    OVScript* mScript;
};
