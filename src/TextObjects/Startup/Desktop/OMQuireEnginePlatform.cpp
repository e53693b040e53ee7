/*
 * Hands the engine start-up its Qt measuring, drawing, highlight colour and painter lookup as
 * stored callbacks, then installs the engine graphics factory.
 */
#include "OMQuireEnginePlatform.h"

#include "OMGraphicsImp.h"
#include "OMQuireFactory.h"
#include "OVGraphics.h"
#include "QuireConversions.h"
#include "QuireDesktopDevices.h"
#include "QuireDesktopDrawing.h"
#include "QuireDesktopMeasuring.h"
#include "QuireEngine.h"

void OMQuireEnginePlatform::Register()
{
    OVQuirePlatformInstaller installer;
    // Runs later, inside InitQuireEngine, on the globals being started; registering alone touches
    // no engine record.
    installer.install = [](quire_globals* globals) {
        quire_install_platform_measuring(globals);
        quire_install_platform_drawing(globals);
        quire_install_platform_text_drawing(globals);
    };
    installer.set_highlight_color = [](const OVColor& color) {
        const quire_color_words words = ToQuireColor(color);
        quire_set_hilite_fill(words.data());
    };
    // The cast yields null for a graphics with another kind of implementation, so the caller gets
    // null instead of a wrong pointer.
    installer.graphics_context = [](const OVGraphics& graphics) -> void* {
        const auto* imp = dynamic_cast<const OMGraphicsImp*>(graphics.GetImp());
        return imp ? imp->GetContext() : nullptr;
    };
    RegisterQuirePlatformInstaller(std::move(installer));
    // Program drawing on engine documents' painters.
    OMQuireFactory::Install();
}
