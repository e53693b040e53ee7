#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <string>
#include <vector>

class OVElement;
class OVScene;
class OVSPText;

// The ranges, omitted state and lengths of a script text's scenes, worked
// out from one walk over its paragraphs instead of a walk per scene and per
// question. It answers exactly what the scene itself answers. Made for one
// writing pass and dropped after it: the pass does not edit the text, and a
// text whose length has changed since the walk, or a scene that does not
// start a walked heading paragraph, is answered by the scene itself.
class OVSceneMeasures
{
public:
    explicit OVSceneMeasures(OVSPText& text);

    // As the scene's GetRange, IsOmitted and GetLength.
    OVGenericRange<int> GetRange(const OVScene& scene) const;
    bool IsOmitted(const OVScene& scene) const;
    std::string GetLength(const OVScene& scene) const;

    // The headings met stepping from scene range to scene range from the
    // start of the text, as the script's scene list collects them over the
    // whole text; false, and nothing to rely on, where the walk cannot
    // answer for a step.
    bool CollectSceneStarts(std::vector<int>& starts) const;

    // The paragraphs walked, each asked once.
    std::size_t GetParagraphCount() const { return mParagraphs.size(); }

private:
    struct Paragraph
    {
        std::int32_t at = 0;
        OVGenericRange<int> range;
        bool heading = false;
        const OVElement* element = nullptr;
    };
    struct Bounds
    {
        OVGenericRange<int> whole;
        // Stopped at an end marker and without its trailing blanks.
        OVGenericRange<int> body;
    };

    // The walked heading paragraph the scene starts; -1 when it starts none.
    std::ptrdiff_t HeadingIndex(const OVScene& scene) const;
    // Where the scene from the walked paragraph ends: a heading's scene at
    // the next heading, the text before the first heading at the first; the
    // paragraph it ends at comes back in next (the count past the last).
    // -1 when the walk cannot tell.
    int SceneEnd(std::size_t index, bool heading, std::size_t& next) const;
    // False when the walk cannot answer for the scene.
    bool Measure(const OVScene& scene, Bounds& bounds) const;

    OVSPText& mText;
    std::int32_t mTextLength;
    std::vector<Paragraph> mParagraphs;
};
