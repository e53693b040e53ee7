#pragma once

#include "OVAbstractSingleton.h"
#include "QuireDocumentRef.h"

class OVGraphicsImp;

// Makes the graphics through which program code draws onto an engine
// document's drawing context. The platform layer installs the one instance.
class OVQuireFactory : public OVAbstractSingleton<OVQuireFactory>
{
public:
    OVQuireFactory() = default;
    OVQuireFactory(const OVQuireFactory&) = delete;
    OVQuireFactory& operator=(const OVQuireFactory&) = delete;
    ~OVQuireFactory() override;

    // A new implementation over the context of the document's device, which
    // also implements OVQuireGraphicsImp; the caller owns it.
    virtual OVGraphicsImp* CreateGraphics(quire_document_ref document) = 0;
};
