#pragma once

#include <functional>
#include <memory>

class OVKeyEvent;
class OVSPText;

// Expands a macro alias typed at the caret of one script text (the macro
// parser of the production features, which live above the script model).
// The production features install a maker at start-up; a text without a
// handler expands no aliases.
class OVMacroHandler
{
public:
    using Maker = std::function<std::shared_ptr<OVMacroHandler>(OVSPText& text)>;

    OVMacroHandler() = default;
    OVMacroHandler(const OVMacroHandler&) = delete;
    OVMacroHandler& operator=(const OVMacroHandler&) = delete;
    virtual ~OVMacroHandler();

    // The key is about to be typed at the caret; answers whether an alias
    // expansion took it.
    virtual bool ExpandAtCaret(const OVKeyEvent& event) = 0;

    // An empty maker removes it.
    static void InstallMaker(Maker maker);
    // A handler bound to the text, or null without a maker.
    static std::shared_ptr<OVMacroHandler> Make(OVSPText& text);
};
