#pragma once

#include <functional>
#include <memory>

class OVSPText;
class OVTextProcessor;

// Makes the automatic cast-list processor of a script text; the production
// features, which live above the script model, install the maker at
// start-up. A text made without a maker keeps its Cast List paragraphs as
// typed.
class OVAutoCastListMaker
{
public:
    using Maker = std::function<std::unique_ptr<OVTextProcessor>(OVSPText& text)>;

    // An empty maker removes it.
    static void Install(Maker maker);
    // A processor bound to the text, or null without a maker.
    static std::unique_ptr<OVTextProcessor> Make(OVSPText& text);
};
