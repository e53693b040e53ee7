#include "OMQuireFactory.h"

#include "OMColorConversion.h"
#include "OMQuireGraphics.h"
#include "QuireDesktopDevices.h"
#include "QuireTextHooks.h"

#include <QPainter>

namespace {

// The fill colour of a painter is its brush, which the engine's marks of
// invisible characters are drawn in.
void SetPainterFillColor(void* context, const OVColor& color)
{
    if (QPainter* painter = quire_context_painter(context))
        painter->setBrush(ToQColor(color));
}

} // namespace

OMQuireFactory::~OMQuireFactory() = default;

void OMQuireFactory::Install()
{
    OVQuireFactory::SetInstance(new OMQuireFactory);
    RegisterQuireFillColorSetter(&SetPainterFillColor);
}

OVGraphicsImp* OMQuireFactory::CreateGraphics(quire_document_ref document)
{
    return new OMQuireGraphics(document);
}
