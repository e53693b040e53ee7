/*
 * Points an engine document at the context of a Qt graphics, so that the engine draws where the
 * program does. The current context is compared first, and a new device is set only when it
 * differs.
 */
#include "OMQuireDevice.h"

#include "OMGraphicsImp.h"
#include "OVGraphics.h"
#include "QuireDevice.h"
#include "QuireDocuments.h"

namespace {

void* CurrentContext(quire_document_ref document)
{
    quire_device device{};
    quire_get_device(document, &device);
    return device.context;
}

} // namespace

void SetDrawingSurface(quire_document_ref document, OVGraphics& graphics)
{
    auto* imp = dynamic_cast<OMGraphicsImp*>(graphics.GetImp());
    // The height is set along with a new context only; a context already bound keeps its device as
    // it is.
    if (!imp || imp->GetContext() == CurrentContext(document))
        return;
    quire_device device{};
    quire_init_device(quire_get_globals(document), imp->GetContext(), 0, &device);
    // The engine flips coordinates at the height the graphics reports.
    device.height = static_cast<std::int32_t>(imp->GetBounds().height());
    quire_set_device(document, &device);
}

StQuireDevice::StQuireDevice(quire_document_ref document, OVGraphics& graphics)
    : mDocument(document), mPreviousContext(CurrentContext(document))
{
    SetDrawingSurface(document, graphics);
}
