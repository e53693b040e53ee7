#pragma once

#include "OVTextProcessor.h"

#include <functional>
#include <memory>

class OVScript;

// What the script needs of its automatic CONT'D processor, which the
// production features (above the script model) make through the maker they
// install at start-up. Without a maker a script has no processor and its
// cues are left as typed.
class OVAutoContinuedsProcessorBase : public OVTextProcessor
{
public:
    using Maker = std::function<std::unique_ptr<OVAutoContinuedsProcessorBase>(OVScript& script)>;

    using OVTextProcessor::OVTextProcessor;

    // Takes the dialogue-top text out of every cue of the script.
    virtual void RemoveAll() = 0;

    // An empty maker removes it.
    static void InstallMaker(Maker maker);
    // A processor bound to the script, or null without a maker.
    static std::unique_ptr<OVAutoContinuedsProcessorBase> Make(OVScript& script);
};
