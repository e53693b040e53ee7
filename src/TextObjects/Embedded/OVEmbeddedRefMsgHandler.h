#pragma once

#include "OVGenericDimension.h"
#include "OVGenericRect.h"

#include <cstdint>

class OVGraphics;
class OVQuireText;
struct quire_embed_record;

// What a text does with the embedded objects the engine reports: drawing,
// measuring, clicks and disposal, for the types it claims.
class OVEmbeddedRefMsgHandler
{
public:
    OVEmbeddedRefMsgHandler() = default;
    virtual ~OVEmbeddedRefMsgHandler();

    OVEmbeddedRefMsgHandler(const OVEmbeddedRefMsgHandler&) = delete;
    OVEmbeddedRefMsgHandler& operator=(const OVEmbeddedRefMsgHandler&) = delete;

    virtual bool HandlesType(int type) = 0;
    virtual void Draw(int type, const int& offset, OVQuireText* text, quire_embed_record* record,
                      OVGraphics& graphics, const OVGenericRect<int>& rect) = 0;
    // info is the engine's mouse information.
    virtual void OnMouse(int type, OVQuireText* text, quire_embed_record* record, void* info,
                         bool isDoubleClick) = 0;
    // context is the engine's measuring context.
    virtual OVGenericDimension<int> Measure(int type, OVQuireText* text, quire_embed_record* record,
                                            void* context) = 0;
    virtual int GetDescent(OVQuireText* text, quire_embed_record* record, void* context) = 0;
    virtual void Dispose(int type, OVQuireText* text, quire_embed_record* record) = 0;
};
