/*
 * Binds an engine document to an offscreen Qt graphics and checks that the document's device takes
 * over its context and height. A second binding to the same graphics must leave the context as it
 * is.
 */
#include "OMQuireDevice.h"

#include "OMCorePlatform.h"
#include "OMGraphicsImp.h"
#include "OMQuireEnginePlatform.h"
#include "OVGraphics.h"
#include "QuireDevice.h"
#include "QuireDocuments.h"
#include "QuireEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(OMQuireDeviceTest, ADocumentDrawsIntoTheContextOfAQtGraphics)
{
    // The font folder comes before the platform, and both platforms come before the engine.
    setenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR, 1);
    OMCorePlatform::Install();
    OMQuireEnginePlatform::Register();
    StartQuireEngine();
    {
        const std::unique_ptr<OVGraphics> graphics = OVGraphics::CreateOffscreen();
        ASSERT_NE(graphics, nullptr);
        auto* imp = dynamic_cast<OMGraphicsImp*>(graphics->GetImp());
        ASSERT_NE(imp, nullptr);
        quire_document_ref document = quire_new_document(GetQuireGlobals(), kQuireDefaultDevice,
                                                         nullptr, nullptr, nullptr, 0);
        {
            // The device is read after this object is gone, so the binding must outlast it.
            StQuireDevice bound(document, *graphics);
        }
        quire_device device{};
        quire_get_device(document, &device);
        EXPECT_EQ(device.context, imp->GetContext());
        EXPECT_EQ(device.height, static_cast<std::int32_t>(imp->GetBounds().height()));
        // Bound already: nothing changes.
        SetDrawingSurface(document, *graphics);
        quire_get_device(document, &device);
        EXPECT_EQ(device.context, imp->GetContext());
        // Document and graphics both go before the platform is removed.
        quire_dispose_document(document);
    }
    OMCorePlatform::Remove();
}

} // namespace
