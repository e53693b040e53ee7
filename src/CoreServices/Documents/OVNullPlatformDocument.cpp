/*
 * Gives a document a platform half with nothing behind it: requests to save, close or change state
 * return without effect, and queries answer with fixed defaults. The window is a real object, made
 * at construction and lent out as a raw pointer that is valid only while this object lives.
 */
#include "OVNullPlatformDocument.h"

#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVNullPrintSpecImp.h"
#include "OVNullWindow.h"
#include "OVPrintSpec.h"

// mOwnedWindow is declared before mWindow and so is initialised first; with the declarations
// swapped, get() would run on a pointer not yet constructed.
OVNullPlatformDocument::OVNullPlatformDocument()
    : mOwnedWindow(std::make_shared<OVNullWindow>()), mWindow(mOwnedWindow.get())
{}

OVNullPlatformDocument::~OVNullPlatformDocument()
{
    // The document goes while this object is still whole: its own teardown
    // may still ask for the window.
    OVDocument* document = GetDocument();
    // Cleared before the delete so that the base destructor finds null; otherwise it would delete
    // the document a second time. GetDocument therefore answers null during the teardown.
    SetDocument(nullptr);
    delete document;
}

void OVNullPlatformDocument::Invalidate() {}

void OVNullPlatformDocument::SetDirty(bool /*dirty*/) {}

bool OVNullPlatformDocument::IsDirty() const
{
    return false;
}

std::string OVNullPlatformDocument::GetTitle() const
{
    return std::string();
}

void OVNullPlatformDocument::SetTitle(const std::string& /*title*/) {}

void OVNullPlatformDocument::Save() {}

OVWindow* OVNullPlatformDocument::GetWindow() const
{
    return mWindow;
}

OVWindowState OVNullPlatformDocument::GetWindowState() const
{
    return OVWindowState();
}

void OVNullPlatformDocument::SetWindowState(const OVWindowState& /*state*/) {}

void OVNullPlatformDocument::SaveAs(const OVFile& /*file*/) {}

void OVNullPlatformDocument::SaveToFile(const OVFile& /*file*/) {}

bool OVNullPlatformDocument::HasFile() const
{
    return false;
}

OVPrintSpec OVNullPlatformDocument::GetPrintSpec()
{
    return OVPrintSpec(new OVNullPrintSpecImp);
}

OVFileSpec OVNullPlatformDocument::GetFileSpec() const
{
    return OVFileSpec();
}

void OVNullPlatformDocument::Close() {}

void OVNullPlatformDocument::SaveAsWithPanel() {}
