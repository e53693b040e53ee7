#include "OMCorePlatform.h"
#include "OMFormatAssistantWindow.h"
#include "OMOrvaneApp.h"
#include "OMQuireEnginePlatform.h"
#include "OVAppPrefs.h"
#include "OVException.h"
#include "QuireEngine.h"

#include <QApplication>

#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    try {
        OMCorePlatform::Install();
        // Every text stands on the engine: it starts before anything opens.
        OMQuireEnginePlatform::Register();
        StartQuireEngine();
        auto app = std::make_unique<OMOrvaneApp>();
        app->Launch();
        app->DidFinishLaunching();
        // Without the windows of the shell there is nothing to run yet.
        app.reset();
        // The settings reach the store while the platform still stands: a
        // static destructor would run after it is gone.
        OVAppPrefs::GetInstance().Save();
        OMFormatAssistantWindow::Destroy();
        OMCorePlatform::Remove();
        return 0;
    } catch (const OVException& exception) {
        std::cerr << "A problem was encountered while starting Orvane: " << exception.GetMessage()
                  << std::endl;
    } catch (...) {
        std::cerr << "An unknown problem was encountered while starting Orvane." << std::endl;
    }
    return 1;
}
