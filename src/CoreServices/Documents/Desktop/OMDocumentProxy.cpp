/*
 * Holds the one maker function of the process and passes document events on to proxies, skipping a
 * null proxy. The maker is looked up at each request, so documents made before it is set get no
 * proxy.
 */
#include "OMDocumentProxy.h"

#include <utility>

namespace {

OMDocumentProxy::Maker& InstalledDocumentProxyMaker()
{
    // Built at the first call, so it is ready even for a maker set during static initialisation.
    static OMDocumentProxy::Maker sMaker;
    return sMaker;
}

} // namespace

OMDocumentProxy::~OMDocumentProxy() = default;

void OMDocumentProxy::SetMaker(Maker maker)
{
    InstalledDocumentProxyMaker() = std::move(maker);
}

OMDocumentProxy* NewDocumentProxy(OMDocument& document)
{
    const OMDocumentProxy::Maker& maker = InstalledDocumentProxyMaker();
    return maker ? maker(document) : nullptr;
}

void DocumentProxyActivated(OMDocumentProxy* proxy)
{
    if (proxy)
        proxy->Activated();
}

void DocumentProxyTitleChanged(OMDocumentProxy* proxy)
{
    if (proxy)
        proxy->UpdateTitle();
}

void DocumentProxyElementsChanged(OMDocumentProxy* proxy)
{
    if (proxy)
        proxy->UpdateElements();
}

void DocumentProxyClosed(OMDocumentProxy* proxy)
{
    if (proxy)
        proxy->Closed();
}
