#pragma once

#include <functional>

class OVCommandImp;
class OVPrintContext;
class OVQuireDocument;
class OVQuireText;

// What the text documents take from the subsystems above the model: the
// commands those subsystems own (the watermark command, the online project
// commands) and the drawing of one page for the print preview. Each
// subsystem installs its part at start-up; a part not installed offers
// nothing: an empty command, no page.
class OVQuireDocumentHandoffs
{
public:
    // Which documents a command maker serves: every document, or only those
    // of an online project, where Save and Save As are commands of their own.
    enum class Scope
    {
        kAnyDocument,
        kOnlineProject
    };

    // A new command for the document, owned by the caller.
    using CommandMaker = std::function<OVCommandImp*(OVQuireDocument& document)>;
    // Draws the page of the text that starts at the offset into the context;
    // answers whether it drew.
    using PageDrawer =
        std::function<bool(OVQuireText& text, OVPrintContext& context, int startOffset)>;

    // An empty maker removes the one installed for the id and scope.
    static void InstallCommand(int commandId, Scope scope, CommandMaker maker);
    // Null when no maker is installed for the id and scope.
    static OVCommandImp* CreateCommand(int commandId, Scope scope, OVQuireDocument& document);

    // An empty drawer removes the one installed.
    static void InstallPageDrawer(PageDrawer drawer);
    // False when no drawer is installed.
    static bool DrawPage(OVQuireText& text, OVPrintContext& context, int startOffset);

    // Every maker and the drawer go.
    static void RemoveAll();
};
