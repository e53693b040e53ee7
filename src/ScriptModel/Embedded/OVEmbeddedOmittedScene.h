#pragma once

#include "OVColor.h"
#include "OVEmbeddedTextRef.h"

// A scene taken out of the script but kept in it: the scene's text held by
// one embedded object (type 4) that shows a small marker where the scene
// stood. The marker's colours are the script text's, set before each
// drawing and never stored.
class OVEmbeddedOmittedScene : public OVEmbeddedTextRef
{
public:
    static constexpr int kMarkerSize = 12;

    // Type 4, values 0; the empty text set to Times 12, black on white.
    OVEmbeddedOmittedScene();
    // The object and its text from the item's data block, if it has one.
    explicit OVEmbeddedOmittedScene(const quire_embed_record* record);
    // Keeps the item's handle and reads its data block.
    explicit OVEmbeddedOmittedScene(quire_memory_ref handle);
    ~OVEmbeddedOmittedScene() override;

    OVEmbeddedOmittedScene(const OVEmbeddedOmittedScene&) = default;
    OVEmbeddedOmittedScene& operator=(const OVEmbeddedOmittedScene&) = default;

    // The base fields, the text as a framed object, the rectangle (left,
    // top, right, bottom), then the reserved bytes, which reading leaves to
    // the object's frame.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    // 12 by 12.
    OVGenericDimension<int> GetSize(OVGraphics& graphics) override;
    // A box in the background colour with a right-pointing triangle, six
    // points wide and eleven high, in the text colour.
    void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect) override;

    void SetTextColor(const OVColor& color) { mTextColor = color; }
    void SetBackgroundColor(const OVColor& color) { mBackgroundColor = color; }

private:
    OVColor mTextColor;
    OVColor mBackgroundColor;
};
