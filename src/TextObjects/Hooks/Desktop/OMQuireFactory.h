#pragma once

#include "OVQuireFactory.h"

// The engine graphics factory of the desktop: OMQuireGraphics on the
// document's painter.
class OMQuireFactory : public OVQuireFactory
{
public:
    OMQuireFactory() = default;
    ~OMQuireFactory() override;

    // Installs the one factory, and the way the engine hooks colour a
    // painter. Installing again replaces the factory.
    static void Install();

    OVGraphicsImp* CreateGraphics(quire_document_ref document) override;
};
