#pragma once

class OVDocument;

// While one of these stands for a document, the document must not close: the
// online project client holds one while a request about the document runs.
// Several may stand for one document; each counts once. Main thread only.
class OVDocClosePreventer
{
public:
    explicit OVDocClosePreventer(OVDocument* document);
    ~OVDocClosePreventer();

    OVDocClosePreventer(const OVDocClosePreventer&) = delete;
    OVDocClosePreventer& operator=(const OVDocClosePreventer&) = delete;

    OVDocument* GetDocument() const { return mDocument; }

private:
    OVDocument* mDocument;
};

// True when no preventer stands for the document.
bool IsDocumentCloseAllowed(const OVDocument* document);
