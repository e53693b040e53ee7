#include "OMOrvaneApp.h"

#include "OMDisplayMgr.h"
#include "OMRelockPageDialog.h"
#include "OVDisplayMgr.h"
#include "OVNotificationCenter.h"

OMOrvaneApp::OMOrvaneApp()
{
    OVApp::SetApp(this);
}

OMOrvaneApp::~OMOrvaneApp() noexcept(false)
{
    struct StUnregister
    {
        OMOrvaneApp* mApp;
        ~StUnregister()
        {
            if (OVApp::GetApp() == mApp)
                OVApp::SetApp(nullptr);
        }
    } unregister{this};
    OMRelockPageDialog::Remove();
    Stop();
    OMDisplayMgr::Remove();
}

void OMOrvaneApp::Launch()
{
    Initialize();
    OMRelockPageDialog::Install();
    // From here on the front document window is followed (the platform made
    // the centre; without one nothing is posted).
    OMDisplayMgr::Install();
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        OVDisplayMgr::Instance()->StartObserving(*centre);
}

OVQuireDocument* OMOrvaneApp::GetFrontDocument()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    return manager ? manager->GetFrontDocument() : nullptr;
}
