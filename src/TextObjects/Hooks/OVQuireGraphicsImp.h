#pragma once

#include "OVGenericRect.h"
#include "QuireDocumentRef.h"

// What a graphics made for engine documents adds to drawing: the whole of an
// engine document drawn into a rectangle of its context.
class OVQuireGraphicsImp
{
public:
    OVQuireGraphicsImp() = default;
    OVQuireGraphicsImp(const OVQuireGraphicsImp&) = delete;
    OVQuireGraphicsImp& operator=(const OVQuireGraphicsImp&) = delete;
    virtual ~OVQuireGraphicsImp();

    // The rectangle is both where the text is seen and what it wraps to.
    virtual void DrawQuire(quire_document_ref document, const OVGenericRect<int>& rect) = 0;
};
