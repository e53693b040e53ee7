#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class OVSPText;

// A file in the versions 5 to 7 format keeps a script's notes the way those
// versions did: as note anchors in the text, each carrying its note's body
// and kind, which reading turns into managed notes again (the kind's name
// becoming the note's type). For the length of a write each note anchored in
// a paragraph goes into the text as an anchor at the end of that paragraph,
// a type no kind is named after gets a kind of its own, and the paragraph
// runs hold no note ids (a reader numbers the notes anew; ids of this session
// would only stand for other notes there). Restore, or the end of the guard
// however the write ends, takes the anchors and the added kinds out and gives
// the runs their ids back.
class StNoteAnchorsInText
{
public:
    explicit StNoteAnchorsInText(OVSPText& text);
    ~StNoteAnchorsInText();
    StNoteAnchorsInText(const StNoteAnchorsInText&) = delete;
    StNoteAnchorsInText& operator=(const StNoteAnchorsInText&) = delete;

    void Restore();

private:
    OVSPText& mText;
    bool mRestored = false;
    // How many kinds the script had before the write.
    std::size_t mKinds = 0;
    // Where the anchors went in, in text order.
    std::vector<std::int32_t> mAnchors;
    // Where the runs whose note ids were taken start, with those ids.
    std::vector<std::pair<std::int32_t, std::vector<int>>> mRunIds;
};
