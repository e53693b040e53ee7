#include "OMOrvaneApp.h"

#include "OMRelockPageDialog.h"
#include "OVDisplayMgr.h"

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
}

void OMOrvaneApp::Launch()
{
    Initialize();
    OMRelockPageDialog::Install();
}

OVQuireDocument* OMOrvaneApp::GetFrontDocument()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    return manager ? manager->GetFrontDocument() : nullptr;
}
