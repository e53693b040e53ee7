#pragma once

#include "QuireDocumentRef.h"

class OVGraphics;

// Binds a document's drawing device to the context of a graphics drawn with
// Qt; a graphics of another kind, or one already bound, changes nothing.
void SetDrawingSurface(quire_document_ref document, OVGraphics& graphics);

// Binds for a scope; the binding stays afterwards.
class StQuireDevice
{
public:
    StQuireDevice(quire_document_ref document, OVGraphics& graphics);
    ~StQuireDevice() = default;

    StQuireDevice(const StQuireDevice&) = delete;
    StQuireDevice& operator=(const StQuireDevice&) = delete;

private:
    quire_document_ref mDocument;
    void* mPreviousContext;
};
