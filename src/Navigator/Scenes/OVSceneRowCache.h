#pragma once

#include "OVBlockPlacementWatch.h"
#include "OVGenericRange.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class OVScene;
class OVSPText;

// The Scenes table's texts that come from a scene's text and its lines (the
// heading, whose parts make "Intro", "Location" and "Time", and "Length")
// kept from one rebuild of the rows to the next. Reading the heading and
// measuring the scene (a walk over its paragraphs summing their lines) are
// the dear part of a row, so after a key only the scenes an edit has
// reached, or whose lines have been laid out anew since (a page break that
// moved), are read again. The page label of a kept scene is kept too until
// its heading may lie elsewhere: its block moved (a page break moved before
// it), an edit or a new layout reached it, or the labels count differently.
// What a row takes from elsewhere (the heading's run, the lists the heading
// is split by) is not kept.
class OVSceneRowCache
{
public:
    struct Texts
    {
        std::string mHeading;
        // Empty for an omitted scene, else its pages and eighths.
        std::string mLength;
    };

    const Texts& GetTexts(const OVScene& scene);
    // The label of the page the scene's heading lies on.
    std::string GetPage(const OVScene& scene);
    // Forgets the pages of kept scenes whose headings may lie elsewhere
    // since the last call: once per pass over the rows, since blocks move
    // as the text is laid out, which no edit marks. Until it is called for
    // the text no page is kept.
    void FollowPages(OVSPText& text);
    // The scenes read rather than answered from what was kept.
    std::size_t GetMeasuredCount() const { return mMeasured; }
    // The page labels read rather than answered from what was kept.
    std::size_t GetPagesRead() const { return mPagesRead; }

private:
    struct Entry
    {
        // From the heading to the scene's end, both inclusive.
        OVGenericRange<int> mRange;
        Texts mTexts;
        bool mPageKept = false;
        std::string mPage;
    };

    // Starts again for another text or another page height; follows the
    // kept scenes through the edits and new layouts since the last call,
    // dropping those they reached.
    void Follow(const OVSPText& text, int pageHeight);

    const OVSPText* mText = nullptr;
    int mPageHeight = 0;
    std::uint64_t mMark = 0;
    // By heading offset as the text stood at mMark.
    std::map<int, Entry> mEntries;
    // What a scene that cannot be kept was read as.
    Texts mUnkept;
    std::size_t mMeasured = 0;
    OVBlockPlacementWatch mPlacement;
    // How the labels counted when the kept pages were read: the first page
    // number; pages are not kept while the text has locked pages, whose
    // labels follow where their starts lie.
    int mFirstPageNumber = 0;
    bool mPagesFollowed = false;
    std::size_t mPagesRead = 0;
};
