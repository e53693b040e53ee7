#pragma once

#include <string>

class OVDocument;
class QDialog;
class QWidget;

// Where a file panel opens. A panel opened for a document is a child of the
// document's window, as a sheet is, so the window stays the writer's front
// document while the panel is up; it is modal to the whole program. Its first folder is the
// folder of the document's file, else the folder last chosen in a panel,
// else the writer's home; never the folder the program was started from.
class OMFilePanelPlace
{
public:
    // The document's window, or null (no document, or no window yet).
    static QWidget* WindowOf(OVDocument* document);
    // The document whose window is the active one, or null.
    static OVDocument* FrontDocument();
    // The path of the document's file; "" without one.
    static std::string FileOf(OVDocument* document);

    // Makes the panel (or any dialog a document asks for) an
    // application-modal child of the window; without one it is on its own.
    static void PlaceOver(QDialog& panel, QWidget* window);
    // The folder a panel starts in for a document of that file ("" for an
    // untitled one), ending in '/'.
    static std::string StartFolder(const std::string& documentFile);
    // Remembers the folder of a path the writer chose, for the next panel.
    static void NoteChosen(const std::string& path);
    // Back to no folder chosen, as at start-up.
    static void ForgetChosen();
};
