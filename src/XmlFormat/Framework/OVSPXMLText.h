#pragma once

#include "OVXMLText.h"

#include <memory>

class OVSceneMeasures;
class OVSPText;

// The node factory of a script text's content: script paragraphs and runs,
// and the elements only a script paragraph holds (scene properties, script
// notes, dual dialogue, omitted scenes). Tab stops in a script paragraph are
// ignored: the element decides them. Headers and footers are written as in
// any text.
class OVSPXMLText : public OVXMLText
{
public:
    // The text is borrowed; a text that is no script text gives the readers
    // and writers of a plain text.
    OVSPXMLText(OVXML* xml, OVQuireText* text);
    ~OVSPXMLText() override;

    std::unique_ptr<OVXMLNodeReader> CreateReader() override;
    std::unique_ptr<OVXMLNodeWriter> CreateWriter(const OVGenericRange<int>& range) override;

    // Null when the text is no script text.
    OVSPText* GetSPText() const;

private:
    // The scenes of the text being written, measured when a pass over its
    // paragraphs starts and kept for that pass alone.
    std::unique_ptr<OVSceneMeasures> mScenes;
};
