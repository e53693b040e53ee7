#pragma once

class OVQuireText;

// How a formatting command tells a script's watchers that its script text
// changed in a way they must see at once (a page break moves scenes across
// pages). Scripts live above this layer, so the script model installs the
// reporter; without one, or for a text that is not a script's, nothing is
// reported.
class OVScriptChangeReporter
{
public:
    OVScriptChangeReporter() = default;
    OVScriptChangeReporter(const OVScriptChangeReporter&) = delete;
    OVScriptChangeReporter& operator=(const OVScriptChangeReporter&) = delete;
    virtual ~OVScriptChangeReporter();

    virtual void ScriptTextChanged(OVQuireText& text) = 0;

    // The installer keeps owning it; null removes it.
    static void Install(OVScriptChangeReporter* reporter);
    static OVScriptChangeReporter* Get();
};
