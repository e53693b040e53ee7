#pragma once

#include "OMDocumentCommands.h"

#include <functional>

// The shell's half of a document's link in the chain: the document commands
// of the menus, each a thin bridge to the feature that owns it (the script
// document's command handler, its undo handler, the desktop document, the
// report maker, or a later feature's installed entry), and their validation,
// one table over the command ids for scripts and one for text documents.
// Script commands do nothing for a text document; commands that change the
// script text do nothing on a secure or empty script. An action sent from a
// menu item first brings the document's window to the front.
class OMDocumentCommandResponder : public OMDocumentCommands
{
public:
    OMDocumentCommandResponder() = default;
    ~OMDocumentCommandResponder() override;

    // Installs a responder as the document's hand-off; Remove takes it back.
    static void Install();
    static void Remove();

    bool RespondsToAction(OMNSDocument& document, const std::string& action) const override;
    bool PerformAction(OMNSDocument& document, const std::string& action, QAction* item) override;
    bool UpdateCommand(OMNSDocument& document, OVCommandUIObject& command) override;

    // Whether Option (Alt) is held, as Revert Paragraph reads it; tests hold
    // it here. Empty restores the keyboard's state.
    static void SetOptionKeySourceForTests(std::function<bool()> source);

private:
    bool UpdateScriptCommand(OMNSDocument& document, OVCommandUIObject& command);
    bool UpdateTextCommand(OMNSDocument& document, OVCommandUIObject& command);
};
