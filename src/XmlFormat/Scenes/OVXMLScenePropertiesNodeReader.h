#pragma once

#include "OVXMLNodeReader.h"

#include <cstdint>

class OVSPText;

// Reads "SceneProperties" into the scene whose heading is being read, the
// last paragraph of the script text: its title, summary and cast list are
// always replaced, its colour only by one of the script's scene colours.
// "Page" and "Length" are not read.
class OVXMLScenePropertiesNodeReader : public OVXMLNodeReader
{
public:
    // The script text is borrowed.
    OVXMLScenePropertiesNodeReader(OVXML* xml, OVSPText* text);
    ~OVXMLScenePropertiesNodeReader() override;

    // The whole element; it adds nothing to the reading progress.
    void Read() override;

protected:
    void ReadContent() override {}
    void ReadAttributes() override {}
    void Apply() override {}

private:
    // Where the paragraph being read starts.
    std::int32_t GetHeadingStart() const;

    OVSPText* mText;
};
