#pragma once

#include <string>
#include <vector>

// Where a drag comes from. It names the kinds of data it offers by flavour
// names.
class OVDragSource
{
public:
    OVDragSource() = default;
    virtual ~OVDragSource();

    OVDragSource(const OVDragSource&) = delete;
    OVDragSource& operator=(const OVDragSource&) = delete;

    virtual std::vector<std::string> GetFlavors() const = 0;
    // Left to each source; the null source does nothing.
    virtual void SourceHook() = 0;
    // Left to each source; the null source answers false.
    virtual bool SourceQuery() const = 0;

    // The flavour of plain text: "Text Flavor".
    static const std::string& GetTextFlavor();
};
