/*
 * Runs a script document's desktop side: it builds the document and window, announces saves, and
 * passes pane layout between window and script. The window is looked up at each use, so a script
 * made without a host answers a default layout and ignores one it is given. The title-page window
 * is separate and is shared-owned here from its first opening until it is reset.
 */
#include "OMSPDocument.h"

#include "OMQuireTextPP.h"
#include "OMSPWindow.h"
#include "OMTitlePageWindow.h"
#include "OVNotificationCenter.h"
#include "OVSPDocument.h"
#include "OVScript.h"
#include "QuireDocumentNotifications.h"

OMSPDocument::OMSPDocument()
{
    auto* document = new OVSPDocument(this);
    SetDocument(document);
}

OMSPDocument::OMSPDocument(OMDocumentHost* host) : OMQuireDocument(host)
{
    auto* document = new OVSPDocument(this);
    SetDocument(document);
    auto* window = new OMSPWindow(this);
    SetWindow(window);
    // Set up only after SetWindow, so that GetSPWindow can already find the window. The scenes are
    // rebuilt last, once the text is being observed.
    window->SetUp();
    document->ObserveText();
    if (OVScript* script = document->GetScript())
        script->RebuildScenes();
}

OMSPDocument::~OMSPDocument()
{
    if (OVSPDocument* document = GetQuireDocument())
        document->ResetSpellMgr();
    // The title-page window was made with a reference to this document, so this share of it is
    // dropped before the base part goes.
    mTitlePage.reset();
}

void OMSPDocument::RefreshActivePane()
{
    if (OMSPWindow* window = GetSPWindow())
        if (OMQuireTextPP* pane = window->GetActiveTextPane())
            pane->Invalidate();
}

int OMSPDocument::SaveSafely(const OVFileSpec& target)
{
    // Whoever keeps an edit of the script outside its text puts it in now.
    OVNotificationCenter::Instance()->Post(kDocumentIsBeingSavedNotification, nullptr);
    return OMQuireDocument::SaveSafely(target);
}

int OMSPDocument::GetFileTypeCode()
{
    const OVSPDocument* document = GetQuireDocument();
    // The && binds tighter than the ?:, so a missing document gives the plain script type, 5.
    return document && document->IsSecure() ? kSecureScriptFileType : kScriptFileType;
}

OVSPDocument* OMSPDocument::GetQuireDocument() const
{
    return dynamic_cast<OVSPDocument*>(GetDocument());
}

OVSplitViewState OMSPDocument::GetSplitViewState()
{
    if (OMSPWindow* window = GetSPWindow())
        return window->GetSplitViewState();
    return OVSplitViewState();
}

void OMSPDocument::ApplySplitViewState(const OVSplitViewState& state)
{
    if (OMSPWindow* window = GetSPWindow())
        window->ApplySplitViewState(state);
}

OMSPWindow* OMSPDocument::GetSPWindow() const
{
    return dynamic_cast<OMSPWindow*>(GetMacWindow());
}

void OMSPDocument::OpenTitlePage()
{
    // Opening again shows the same window; after ResetTitlePage the next call makes a new one.
    if (!mTitlePage)
        mTitlePage = std::make_shared<OMTitlePageWindow>(*this);
    mTitlePage->Show();
}

void OMSPDocument::ResetTitlePage()
{
    mTitlePage.reset();
}
