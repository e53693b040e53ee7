#pragma once

#include "OMGraphicsImp.h"
#include "OVQuireGraphicsImp.h"
#include "QuireDocumentRef.h"

// The graphics of an engine document: program drawing on the painter of the
// document's device (or of the engine's default device while the engine
// draws there), at the document's scale, and whole engine documents drawn
// into rectangles of that painter.
class OMQuireGraphics : public OMGraphicsImp, public OVQuireGraphicsImp
{
public:
    // Bounds 0, 0, -1 wide and the device's flip height high.
    explicit OMQuireGraphics(quire_document_ref document);
    ~OMQuireGraphics() override;

    // Binds the document's device to this painter first, then draws it
    // between a save and a restore of the painter; over what is there
    // while the origin is locked for printing, erasing first otherwise.
    void DrawQuire(quire_document_ref document, const OVGenericRect<int>& rect) override;
};
