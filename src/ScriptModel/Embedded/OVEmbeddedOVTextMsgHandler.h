#pragma once

#include "OVEmbeddedMsgHandler.h"

// The embedded-object handler of script texts: it draws, measures and
// clicks dual-dialogue blocks (type 3) and omitted-scene markers (type 4),
// and frees the data of those and of older note anchors (type 1) when the
// engine disposes of their items; every other type goes to the default
// handler. Each message reads a temporary object from the item; a block
// whose data does not read draws nothing and keeps its stored height.
class OVEmbeddedOVTextMsgHandler : public OVEmbeddedMsgHandler
{
public:
    OVEmbeddedOVTextMsgHandler() = default;
    ~OVEmbeddedOVTextMsgHandler() override;

    bool HandlesType(int type) override;
    // Markers are not drawn while the text hides omitted scenes.
    void Draw(int type, const int& offset, OVQuireText* text, quire_embed_record* record,
              OVGraphics& graphics, const OVGenericRect<int>& rect) override;
    // A click selects the object; a double click leaves the action that
    // expands the block or edits the scene to the text's mouse listener.
    // info is the engine's selection record of the click.
    void OnMouse(int type, OVQuireText* text, quire_embed_record* record, void* info,
                 bool isDoubleClick) override;
    // A block: its stored width and the height the item was given. A
    // marker: 12 by 12, or nothing while the text prints or hides omitted
    // scenes.
    OVGenericDimension<int> Measure(int type, OVQuireText* text, quire_embed_record* record,
                                    void* context) override;
    // Frees the item's data block, once: the engine then finds none.
    void Dispose(int type, OVQuireText* text, quire_embed_record* record) override;
};
