/*
 * Holds the text flavour's name, built on first use and shared by reference.
 */
#include "OVDragSource.h"

OVDragSource::~OVDragSource() = default;

const std::string& OVDragSource::GetTextFlavor()
{
    static const std::string kTextFlavor = "Text Flavor";
    return kTextFlavor;
}
