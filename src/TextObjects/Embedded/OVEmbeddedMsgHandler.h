#pragma once

#include "OVEmbeddedRefMsgHandler.h"

// The handler every text starts with: it claims no type, so the engine
// handles every item itself.
class OVEmbeddedMsgHandler : public OVEmbeddedRefMsgHandler
{
public:
    OVEmbeddedMsgHandler() = default;
    ~OVEmbeddedMsgHandler() override;

    bool HandlesType(int type) override;
    void Draw(int type, const int& offset, OVQuireText* text, quire_embed_record* record,
              OVGraphics& graphics, const OVGenericRect<int>& rect) override;
    void OnMouse(int type, OVQuireText* text, quire_embed_record* record, void* info,
                 bool isDoubleClick) override;
    OVGenericDimension<int> Measure(int type, OVQuireText* text, quire_embed_record* record,
                                    void* context) override;
    // The descent already in the record.
    int GetDescent(OVQuireText* text, quire_embed_record* record, void* context) override;
    void Dispose(int type, OVQuireText* text, quire_embed_record* record) override;
};
