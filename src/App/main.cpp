#include "OMCorePlatform.h"
#include "OMOrvaneApp.h"
#include "OMQuireEnginePlatform.h"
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
