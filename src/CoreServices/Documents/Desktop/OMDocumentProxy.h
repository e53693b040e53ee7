#pragma once

#include <functional>

class OMDocument;

// What the application shell sees of one open document: the proxy the
// document layer makes for each desktop document and tells of the
// document's activation, title, elements and closing. The shell installs
// the maker at start-up; without one no proxy is made.
class OMDocumentProxy
{
public:
    OMDocumentProxy() = default;
    virtual ~OMDocumentProxy();

    OMDocumentProxy(const OMDocumentProxy&) = delete;
    OMDocumentProxy& operator=(const OMDocumentProxy&) = delete;

    // The document became the active one.
    virtual void Activated() = 0;
    virtual void UpdateTitle() = 0;
    virtual void UpdateElements() = 0;
    // The document is going: the proxy forgets it, stops being the active
    // document, and is released.
    virtual void Closed() = 0;

    using Maker = std::function<OMDocumentProxy*(OMDocument& document)>;
    // An empty maker removes the installed one.
    static void SetMaker(Maker maker);
};

// A new proxy for the document, owned by the document; null without a maker.
OMDocumentProxy* NewDocumentProxy(OMDocument& document);
// Each does nothing for a null proxy.
void DocumentProxyActivated(OMDocumentProxy* proxy);
void DocumentProxyTitleChanged(OMDocumentProxy* proxy);
void DocumentProxyElementsChanged(OMDocumentProxy* proxy);
// The proxy is released: the caller must not use it again.
void DocumentProxyClosed(OMDocumentProxy* proxy);
