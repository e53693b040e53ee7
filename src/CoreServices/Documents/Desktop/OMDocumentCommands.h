#pragma once

#include <memory>
#include <string>

class OMNSDocument;
class OVCommandUIObject;
class QAction;

// The document commands that need more than the core knows (the script
// model, printing, the production features): the document's link of the
// chain hands its actions and its validation to the one responder the
// application shell installs at start-up. Without one the document answers
// only what the core can.
class OMDocumentCommands
{
public:
    OMDocumentCommands() = default;
    virtual ~OMDocumentCommands();

    OMDocumentCommands(const OMDocumentCommands&) = delete;
    OMDocumentCommands& operator=(const OMDocumentCommands&) = delete;

    // Whether the document takes the action (a "name:" as the menu items
    // send it).
    virtual bool RespondsToAction(OMNSDocument& document, const std::string& action) const = 0;
    // Runs the action for the document; the item is the menu item that sent
    // it, or null. Answers whether something ran.
    virtual bool PerformAction(OMNSDocument& document, const std::string& action,
                               QAction* item) = 0;
    // Sets the item's state and answers true when the document knows the
    // id; false leaves the item to the next link.
    virtual bool UpdateCommand(OMNSDocument& document, OVCommandUIObject& command) = 0;

    // The installed responder, or null.
    static OMDocumentCommands* Get();
    // Replaces the installed one; null removes it.
    static void Install(std::unique_ptr<OMDocumentCommands> commands);
};
