#pragma once

#include "OVEmbeddedRef.h"

#include <string>

// A header or footer field: an embedded reference of the header-field type
// whose first value is the field kind, shown as a framed label while the
// header is edited and replaced by its value for each page when drawn.
class OVEmbeddedHeaderObject : public OVEmbeddedRef
{
public:
    OVEmbeddedHeaderObject(const std::string& label, std::int32_t kind);
    // Read back from the item's data block, if it has one.
    explicit OVEmbeddedHeaderObject(const quire_embed_record* record);
    explicit OVEmbeddedHeaderObject(quire_memory_ref handle);
    ~OVEmbeddedHeaderObject() override;

    OVEmbeddedHeaderObject(const OVEmbeddedHeaderObject&) = default;
    OVEmbeddedHeaderObject& operator=(const OVEmbeddedHeaderObject&) = default;

    // The reference's fields, then the label; writing adds the reserved
    // bytes after it.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    // The label measured in the header-field font.
    OVGenericDimension<int> GetSize(OVGraphics& graphics) override;
    // White, a rounded black frame, the label centred inside.
    void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect) override;

    std::int32_t GetKind() const { return GetValue1(); }
    std::string GetText() const { return mLabel; }
    void SetText(const std::string& label) { mLabel = label; }

private:
    std::string mLabel;
};
