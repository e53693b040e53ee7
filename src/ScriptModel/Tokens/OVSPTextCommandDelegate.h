#pragma once

class OVBaseToken;

// Is offered every shared edit of a script text, as a token, before the edit
// is made, and may refuse it. The outermost accepted token that is forwarded
// as a whole stays current while the edits it causes pass through, so a
// subclass can forward the outer edit once and none of the nested ones.
//
// Idle: no current token and not forwarding. Running: a current token, and
// forwarding once an accepted token said so.
class OVSPTextCommandDelegate
{
public:
    OVSPTextCommandDelegate();
    OVSPTextCommandDelegate(const OVSPTextCommandDelegate&) = delete;
    OVSPTextCommandDelegate& operator=(const OVSPTextCommandDelegate&) = delete;
    virtual ~OVSPTextCommandDelegate();

    // Asked by the text before an edit. The token becomes current unless a
    // forwarded one is current already; then HandleToken decides. A refusal
    // returns the delegate to idle and answers false: the text abandons the
    // edit. The token must call EndToken when it goes, once this answered
    // true.
    bool BeginToken(OVBaseToken* token);

    // Ends the current token and returns to idle; any other token changes
    // nothing.
    virtual void EndToken(const OVBaseToken* token);
    // The text this delegate serves is being destroyed.
    virtual void TextDestroyed();

    const OVBaseToken* GetCurrentToken() const { return mCurrentToken; }
    bool IsForwarding() const { return mForwarding; }

protected:
    // Whether the current token's edit may run; a subclass forwards it here.
    virtual bool HandleToken() = 0;

private:
    OVBaseToken* mCurrentToken;
    bool mForwarding;
};
