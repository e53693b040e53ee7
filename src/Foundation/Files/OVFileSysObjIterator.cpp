/*
 * Walks a folder tree with a stack of listing cursors. Start pushes a cursor and lets Advance
 * yield its first entry; Next then either enters the current folder, which is another Start, or
 * advances. An empty stack means that the walk has ended. A walk that was never started looks the
 * same, which is why OVDirectory::End can return one.
 */
#include "OVFileSysObjIterator.h"

#include "OVAssert.h"
#include "OVDirectory.h"
#include "OVFileSystemFactory.h"
#include "OVIterationState.h"

OVFileSysObjIterator::OVFileSysObjIterator(const OVDirectory* root, bool recursive)
    : mRoot(root), mRecursive(recursive)
{}

OVFileSysObjIterator::~OVFileSysObjIterator() = default;

void OVFileSysObjIterator::Start(const OVDirectory& directory)
{
    OVFileSystemFactory* factory = OVFileSystemFactory::Instance();
    OV_ASSERT(factory != nullptr);
    std::shared_ptr<OVIterationState> state(factory->NewIterationState(directory));
    OV_ASSERT(state != nullptr);
    mStates.push_back(std::move(state));
    Advance();
}

void OVFileSysObjIterator::Next()
{
    // An ended walk has nothing to step through.
    if (mStates.empty())
        return;
    if (mRecursive && mCurrentEnterable)
        EnterCurrent();
    else
        Advance();
}

void OVFileSysObjIterator::EnterCurrent()
{
    const auto* current = dynamic_cast<const OVDirectory*>(mCurrent.get());
    OV_ASSERT(current != nullptr);
    // A copy: starting replaces the current entry.
    const OVDirectory directory = *current;
    Start(directory);
}

void OVFileSysObjIterator::Advance()
{
    // In a recursive walk over a root listing folder a (holding x) and then file b, the first call
    // yields a. Next pushes a cursor for a and yields x; the call after that finds a exhausted,
    // pops it and yields b from the root's cursor.
    while (!mStates.empty()) {
        OVIterationState& state = *mStates.back();
        if (state.MoveNext()) {
            mCurrent.reset(state.GetCurrent());
            OV_ASSERT(mCurrent != nullptr);
            // Links are yielded but not entered, so a link to an enclosing folder cannot make the
            // walk endless.
            mCurrentEnterable = !mCurrent->IsFile() && !state.IsSymbolicLink();
            return;
        }
        // This folder is exhausted: continue in its parent, or end after the root.
        mStates.pop_back();
    }
    mCurrent.reset();
    mCurrentEnterable = false;
}

void OVFileSysObjIterator::SkipLevel()
{
    if (!mStates.empty())
        mStates.pop_back();
    // The parent's cursor still stands on the folder just left, so this yields the entry after it.
    Advance();
}

void OVFileSysObjIterator::Clear()
{
    mStates.clear();
    mCurrent.reset();
    mCurrentEnterable = false;
}

bool OVFileSysObjIterator::IsEqual(const OVFileSysObjIterator& other) const
{
    if (mRoot != other.mRoot)
        return false;
    if (mCurrent) {
        if (!other.mCurrent)
            return false;
        // A file never equals a folder; the objects compare only with their own kind.
        if (mCurrent->IsFile() != other.mCurrent->IsFile())
            return false;
        return mCurrent->IsEqual(*other.mCurrent);
    }
    return !other.mCurrent && mStates.size() == other.mStates.size();
}
