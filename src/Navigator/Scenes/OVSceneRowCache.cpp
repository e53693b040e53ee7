#include "OVSceneRowCache.h"

#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScene.h"
#include "ScriptUtilities.h"

void OVSceneRowCache::Follow(const OVSPText& text, int pageHeight)
{
    const OVTextEditJournal& journal = text.GetEditJournal();
    if (&text != mText || pageHeight != mPageHeight) {
        mEntries.clear();
        mPagesFollowed = false;
        mText = &text;
        mPageHeight = pageHeight;
        mMark = journal.GetMark();
        return;
    }
    if (journal.GetMark() == mMark)
        return;
    std::map<int, Entry> followed;
    for (auto& [offset, entry] : mEntries)
        if (journal.Follow(mMark, entry.mRange))
            followed.emplace(entry.mRange.mStart, std::move(entry));
    mEntries.swap(followed);
    mMark = journal.GetMark();
}

const OVSceneRowCache::Texts& OVSceneRowCache::GetTexts(const OVScene& scene)
{
    OVSPText* text = scene.GetSPText();
    if (!text) {
        mUnkept = Texts();
        return mUnkept;
    }
    Follow(*text, GetUsablePageHeight(text));
    // A kept scene whose lines wait to be laid out is measured as it will
    // stand, as a new table would.
    const auto kept = mEntries.find(scene.GetOffset());
    if (kept != mEntries.end()) {
        if (text->IsLaidOut(kept->second.mRange))
            return kept->second.mTexts;
        mEntries.erase(kept);
    }
    ++mMeasured;
    Entry entry;
    entry.mTexts.mHeading = scene.GetHeadingText();
    entry.mTexts.mLength = scene.IsOmitted() ? std::string() : scene.GetLength();
    const OVGenericRange<int> range = scene.GetRange();
    // Only a scene that starts at its heading inside the text is kept. Lines
    // laid out while it was measured come after the mark: the next call
    // drops it.
    if (range.mStart != scene.GetOffset() || range.mEnd < range.mStart) {
        mUnkept = std::move(entry.mTexts);
        return mUnkept;
    }
    entry.mRange = range;
    return mEntries.insert_or_assign(range.mStart, std::move(entry)).first->second.mTexts;
}

void OVSceneRowCache::FollowPages(OVSPText& text)
{
    Follow(text, GetUsablePageHeight(&text));
    const OVGenericRange<int> moved = mPlacement.TakeMoved(text);
    const int firstPageNumber = text.GetHeaderMgr().GetFirstPageNumber();
    const bool relabelled = firstPageNumber != mFirstPageNumber;
    mFirstPageNumber = firstPageNumber;
    mPagesFollowed = true;
    for (auto& [offset, entry] : mEntries)
        if (relabelled || (offset >= moved.mStart && offset <= moved.mEnd))
            entry.mPageKept = false;
}

std::string OVSceneRowCache::GetPage(const OVScene& scene)
{
    OVSPText* text = scene.GetSPText();
    if (!text)
        return std::string();
    Follow(*text, GetUsablePageHeight(text));
    // Locked pages label pages by where their starts lie, not by number.
    const bool keep = mPagesFollowed && !text->GetTextData().mLockedPageMgr.HasLockedPages();
    const auto kept = mEntries.find(scene.GetOffset());
    if (keep && kept != mEntries.end() && kept->second.mPageKept)
        return kept->second.mPage;
    ++mPagesRead;
    std::string page = scene.GetPage();
    if (keep && kept != mEntries.end()) {
        kept->second.mPage = page;
        kept->second.mPageKept = true;
    }
    return page;
}
