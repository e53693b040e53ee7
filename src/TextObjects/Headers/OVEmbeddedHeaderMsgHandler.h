#pragma once

#include "OVEmbeddedRefMsgHandler.h"

// Shows header fields as framed labels in a text that edits a header or a
// footer: the header dialog installs it on its editing texts. Other kinds
// of embedded object are left to the engine.
class OVEmbeddedHeaderMsgHandler : public OVEmbeddedRefMsgHandler
{
public:
    OVEmbeddedHeaderMsgHandler() = default;
    ~OVEmbeddedHeaderMsgHandler() override;

    // Header fields only.
    bool HandlesType(int type) override;
    void Draw(int type, const int& offset, OVQuireText* text, quire_embed_record* record,
              OVGraphics& graphics, const OVGenericRect<int>& rect) override;
    // Selects the field's two characters.
    void OnMouse(int type, OVQuireText* text, quire_embed_record* record, void* info,
                 bool isDoubleClick) override;
    // The label's width in the text's graphics plus an eighth of an inch;
    // the height the record holds already.
    OVGenericDimension<int> Measure(int type, OVQuireText* text, quire_embed_record* record,
                                    void* context) override;
    // The descent the record holds already.
    int GetDescent(OVQuireText* text, quire_embed_record* record, void* context) override;
    // Frees the field's data block.
    void Dispose(int type, OVQuireText* text, quire_embed_record* record) override;
};
