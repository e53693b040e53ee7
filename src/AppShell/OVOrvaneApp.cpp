#include "OVOrvaneApp.h"

#include "OVAppPrefs.h"
#include "OVRTText.h"
#include "OVSPScriptChangeReporter.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"
#include "ScriptUtilities.h"

#include <memory>

OVOrvaneApp::OVOrvaneApp()
{
    OVRTText::SetCapitalizationSource([] { return OVAppPrefs::GetInstance().mCapitalize; });
    OVSPText::SetCapitalizationSource([] { return OVAppPrefs::GetInstance().mCapitalize; });
    SetFunctionKeyShortcutSource([] { return OVAppPrefs::GetInstance().GetElementShortcuts(); });
    OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
    OVSPScriptChangeReporter::Install();
    OVScript::SetUndoObjectFactory(OVScriptNoteInsertUndoObject::CreateScriptUndoObject);
}

std::string OVOrvaneApp::GetDefaultFontName() const
{
    // The screenplay font shipped with the application.
    return "Courier Prime";
}

bool OVOrvaneApp::KeepsCommandTitles() const
{
    return false;
}

std::uint32_t OVOrvaneApp::GetStreamSignature() const
{
    return kStreamSignature;
}

std::uint32_t OVOrvaneApp::GetSecureStreamSignature() const
{
    return kSecureStreamSignature;
}

// No document windows exist yet, so there is no active document and nothing
// can be opened.
OVDocument* OVOrvaneApp::GetActiveDocument()
{
    return nullptr;
}

bool OVOrvaneApp::OpenDocument(const OVFileSpec&)
{
    return false;
}
