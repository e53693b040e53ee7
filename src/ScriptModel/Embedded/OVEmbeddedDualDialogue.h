#pragma once

#include "OVEmbeddedRef.h"
#include "QuireDocumentRef.h"

#include <cstdint>
#include <memory>
#include <vector>

class OVQuireText;
class OVSPText;
class OVTextPosition;

// Two speeches set side by side (type 3): the first speaker's Character,
// Parenthetical and Dialogue paragraphs in a left column, the second
// speaker's in a right one, held in the script text as one embedded item of
// two characters [p, p + 2) whose data block stores the block. A block is a
// short-lived view of that item: it is read from the item whenever the item
// is drawn, measured, expanded or inspected, and written back into it after
// a change of its columns.
class OVEmbeddedDualDialogue : public OVEmbeddedRef
{
public:
    // Half the gutter between the columns, in points.
    static constexpr int kHalfGutter = 9;
    // A Parenthetical's indents inside its column, in points.
    static constexpr int kParentheticalIndent = 18;

    // Two new empty columns; width and height 0. The host text is not owned.
    explicit OVEmbeddedDualDialogue(OVSPText* host);
    // Takes the two texts as the columns and lays them out.
    OVEmbeddedDualDialogue(OVSPText* host, OVQuireText* left, OVQuireText* right);
    // The block stored in the item's data block; height 0, since the item
    // keeps the height.
    OVEmbeddedDualDialogue(const quire_embed_record* record, OVSPText* host);
    // Keeps the item's handle and reads its data block.
    OVEmbeddedDualDialogue(quire_memory_ref handle, OVSPText* host);
    ~OVEmbeddedDualDialogue() override;

    OVEmbeddedDualDialogue(const OVEmbeddedDualDialogue&) = delete;
    OVEmbeddedDualDialogue& operator=(const OVEmbeddedDualDialogue&) = delete;

    // The base fields, the left and the right column as framed objects,
    // the width, then the reserved bytes; reading leaves the reserved bytes
    // to the object's frame. The height is not stored.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    // The width and the laid-out height; the graphics is not used.
    OVGenericDimension<int> GetSize(OVGraphics& graphics) override;
    // The columns side by side in the rectangle, a gutter of 18 points
    // between them, at the host document's scale and page colour. Needs the
    // host document (SetHostDocument).
    void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect) override;

    OVQuireText* GetLeftText() const;
    OVQuireText* GetRightText() const;
    std::int32_t GetWidth() const { return mWidth; }
    std::int32_t GetHeight() const { return mHeight; }
    // The engine document of the text being drawn, for one Draw.
    void SetHostDocument(quire_document_ref document) { mHostDocument = document; }

    // Makes the block from the speeches that start at the position's
    // Character paragraph and puts it in their place, selected; notes of
    // those paragraphs move to the block. Answers the block's offset, or -2
    // after telling the user why no block can be made there.
    int Insert(const OVTextPosition& position);
    // Puts the block's paragraphs back in place of the block at the
    // position, the caret before them; notes of the block move to the first
    // of them. Answers the offset.
    int Expand(const OVTextPosition& position);
    // Writes the block back into its engine item after its columns changed;
    // nothing for a block without an item handle.
    void StoreEmbedData();

    // Prepares a column for measuring or drawing: its first paragraph
    // centred, each Parenthetical of the host's script indented by 18 points
    // on both sides inside the column's wrap width, every other paragraph
    // given the whole width.
    static void FormatColumn(OVQuireText& column, OVSPText* host);
    // Gives the paragraph at the offset the space before of the host's
    // Character element, as a block's paragraph stands like the cues it
    // holds; nothing in a script without one.
    static void SpaceLikeCue(OVSPText& host, std::int32_t offset);

private:
    // Width from the host's General element, height from the taller column
    // laid out at the column width.
    void LayoutColumns();
    void BuildAndInsert(std::int32_t first, std::int32_t second, bool notAtEnd, std::int32_t end);
    // Unanchors the notes of the paragraphs in [from, to); answers every id
    // their runs held, in order.
    std::vector<std::int32_t> DetachScriptNotes(std::int32_t from, std::int32_t to);
    // Anchors the known notes at the start of the host's selection.
    void AnchorScriptNotes(const std::vector<std::int32_t>& ids);
    OVSPText& Host() const;

    std::shared_ptr<OVQuireText> mLeftText;
    std::shared_ptr<OVQuireText> mRightText;
    std::int32_t mWidth;
    std::int32_t mHeight;
    quire_document_ref mHostDocument;
    OVSPText* mHostText;
};
