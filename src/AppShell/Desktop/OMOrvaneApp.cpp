#include "OMOrvaneApp.h"

#include "OMRelockPageDialog.h"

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
    OVApp::Start();
    OMRelockPageDialog::Install();
}
