#pragma once

#include <memory>
#include <vector>

class OVDirectory;
class OVFileSysObj;
class OVIterationState;

// One depth-first, pre-order walk over a folder: a stack of listing cursors,
// the innermost folder on top, and the entry last yielded.
class OVFileSysObjIterator
{
public:
    // The root only tells walks apart; it is neither owned nor dereferenced.
    OVFileSysObjIterator(const OVDirectory* root, bool recursive);
    virtual ~OVFileSysObjIterator();

    OVFileSysObjIterator(const OVFileSysObjIterator&) = delete;
    OVFileSysObjIterator& operator=(const OVFileSysObjIterator&) = delete;

    // Opens the folder and moves to its first entry (or out of it when it has none).
    void Start(const OVDirectory& directory);
    // Moves to the next entry, into the current folder first when recursive.
    void Next();
    // Opens the current entry, which must be a folder, and moves into it.
    void EnterCurrent();
    // Moves to the next entry of the innermost open folder, falling back to
    // its parents as folders run out; ends the walk after the root.
    void Advance();
    // Drops the innermost folder and continues in its parent.
    void SkipLevel();
    // Ends the walk.
    void Clear();

    // The entry last yielded; null before the start and once ended.
    OVFileSysObj* GetCurrent() const { return mCurrent.get(); }
    bool IsEnded() const { return mStates.empty(); }
    bool IsEqual(const OVFileSysObjIterator& other) const;

private:
    const OVDirectory* mRoot;
    std::vector<std::shared_ptr<OVIterationState>> mStates;
    bool mRecursive;
    std::shared_ptr<OVFileSysObj> mCurrent;
    // Whether the current entry may be entered: a folder that is no link.
    bool mCurrentEnterable = false;
};
