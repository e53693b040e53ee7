#pragma once

#include "OVXMLParagraphNodeWriter.h"

class OVElement;
class OVFontDesc;
class OVSPText;
class OVSceneMeasures;

// Writes a "Paragraph" of a script compactly: "Type" always, "Number",
// "Bookmark" and "Label" when set, the paragraph attributes only when the
// paragraph's format departs from its element's; a Scene Heading also holds
// its scene's properties. Anchored script notes come before the runs, and
// dual-dialogue blocks and omitted scenes are written as elements of their
// own among the runs.
class OVXMLSPParagraphNodeWriter : public OVXMLParagraphNodeWriter
{
public:
    // The script text is borrowed, and so are the measures of its scenes,
    // when the pass has them (null: each scene measures itself).
    OVXMLSPParagraphNodeWriter(OVSPText* text, const OVGenericRange<int>& range, OVXML* xml,
                               const OVSceneMeasures* scenes = nullptr);
    ~OVXMLSPParagraphNodeWriter() override;

protected:
    // A script run, bare when it looks like its element.
    std::unique_ptr<OVXMLNodeWriter> CreateTextWriter(const OVGenericRange<int>& range) override;
    // A dual-dialogue block or an omitted scene by its own writer; any other
    // object as its text.
    std::unique_ptr<OVXMLNodeWriter> CreateObjectWriter(const OVQuireParagraph& styleRun) override;
    void WriteAttributes() override;
    OVQuireText* GetText() const override;
    // Anchored notes, runs, user data; never tab stops.
    void WriteChildren() override;
    // Looked up once for the attributes, the notes and the user data.
    OVAbstractParagraphRun* GetParagraphRun() const override;

private:
    // Whether the paragraph's format is its element's, space before counted
    // in lines as the elements count it.
    bool IsFormattedAsElement(const OVElement& element) const;

    OVSPText* mText;
    const OVSceneMeasures* mScenes;
    // The font of the paragraph's element, once the attributes have found
    // the element: every run of the paragraph is compared with it.
    std::unique_ptr<OVFontDesc> mElementFont;
    // The run found, while no one can have added runs since.
    mutable OVAbstractParagraphRun* mRun = nullptr;
    mutable bool mRunFound = false;
};
