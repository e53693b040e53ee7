#pragma once

class OVMouseEvent;
class OVSPText;

// What a double click on a dual-dialogue block goes on to do once the click
// is over: expand the block through the dual-dialogue command in its undo
// step. That command belongs to the typing aids, above the script model,
// which install their runner at start-up; without one such a click only
// selects the block.
class OVScriptMouseActionRunner
{
public:
    OVScriptMouseActionRunner() = default;
    OVScriptMouseActionRunner(const OVScriptMouseActionRunner&) = delete;
    OVScriptMouseActionRunner& operator=(const OVScriptMouseActionRunner&) = delete;
    virtual ~OVScriptMouseActionRunner();

    virtual void ExpandDualDialogue(OVSPText& text, int offset, const OVMouseEvent& event) = 0;

    // The installer keeps owning it; null removes it.
    static void Install(OVScriptMouseActionRunner* runner);
    static OVScriptMouseActionRunner* GetInstalled();
};
