#include "OMOrvaneApp.h"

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
    Stop();
}

void OMOrvaneApp::Launch()
{
    Initialize();
}
