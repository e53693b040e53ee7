#pragma once

#include "OVAbstractParagraphDataMgr.h"
#include "OVAbstractParagraphRun.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

// Keeps the paragraph runs of one text, of one run class T, in text order
// and in step with the text: after an edit the run at the change is fitted
// to its paragraph again and the runs after it move with the text. Runs
// exist only for paragraphs that carry data, so every operation is a plain
// walk over the vector.
template <class T> class OVParagraphDataMgr : public OVAbstractParagraphDataMgr
{
public:
    OVParagraphDataMgr() = default;
    ~OVParagraphDataMgr() override = default;

    void TextChanged(std::int32_t delta, std::int32_t position) override
    {
        if (mParagraphRunVector.empty())
            return;
        if (delta > 0)
            TextInserted(delta, position);
        else
            TextDeleted(position, Shifted(position, -static_cast<long long>(delta)));
    }

    // Without runs -1. By end: the first run that ends after the position
    // (the number of runs when none does). Otherwise the last run that
    // starts at or before it (-1 when the first starts after it).
    int GetRunIndex(std::int32_t position, bool byEnd) override
    {
        if (mParagraphRunVector.empty())
            return -1;
        const std::size_t count = mParagraphRunVector.size();
        std::size_t i = 0;
        if (byEnd) {
            while (i < count && mParagraphRunVector[i].GetRange().mEnd <= position)
                ++i;
            return static_cast<int>(i);
        }
        while (i < count && mParagraphRunVector[i].GetRange().mStart <= position)
            ++i;
        return static_cast<int>(i) - 1;
    }

    // The copy is made before the run is placed, so data of another run
    // class (std::bad_cast) leaves the runs as they were.
    void SetRunData(const OVAbstractParagraphRun& data, std::int32_t offset) override
    {
        T run;
        run = data;
        UpdateRunRange(run, false, 0, offset);
        const auto at = mParagraphRunVector.begin() + GetInsertionIndex(offset);
        mParagraphRunVector.insert(at, run);
    }

    // After every leading run that ends at or before the position.
    T* InsertRunAt(std::int32_t position) override
    {
        const auto at = mParagraphRunVector.begin() + GetInsertionIndex(position);
        return &*mParagraphRunVector.insert(at, T());
    }

    // The last run that starts at or before the position and holds it or is
    // open-ended.
    T* FindRunAt(std::int32_t position) override
    {
        T* found = nullptr;
        for (T& run : mParagraphRunVector) {
            const OVGenericRange<int> range = run.GetRange();
            if (range.mStart <= position && (run.IsOpenEnded() || range.mEnd > position))
                found = &run;
        }
        return found;
    }

    // The runs that start in the range, and open-ended ones that start at or
    // after its start.
    std::vector<OVAbstractParagraphRun*> GetRunsInRange(const OVGenericRange<int>& range) override
    {
        std::vector<OVAbstractParagraphRun*> runs;
        for (T& run : mParagraphRunVector) {
            const int start = run.GetRange().mStart;
            if (start >= range.mStart && (run.IsOpenEnded() || start < range.mEnd))
                runs.push_back(&run);
        }
        return runs;
    }

    T* GetRun(int index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= mParagraphRunVector.size())
            return nullptr;
        return &mParagraphRunVector[static_cast<std::size_t>(index)];
    }

    std::size_t GetRunCount() const { return mParagraphRunVector.size(); }

protected:
    // In text order; runs are moved, not copied, when others come and go, so
    // each keeps its own state.
    std::vector<T> mParagraphRunVector;

private:
    // An offset moved by a distance, held inside the int range: runs read
    // from a file may stand anywhere.
    static int Shifted(int value, long long distance)
    {
        return static_cast<int>(std::clamp<long long>(value + distance, INT_MIN, INT_MAX));
    }

    std::size_t GetInsertionIndex(std::int32_t position) const
    {
        std::size_t i = 0;
        while (i < mParagraphRunVector.size() && mParagraphRunVector[i].GetRange().mEnd <= position)
            ++i;
        return i;
    }

    void TextInserted(std::int32_t delta, std::int32_t position)
    {
        // The run that the new characters went into: the first that ends
        // after them, or an open-ended one that starts right there. Past
        // every run, the last run is fitted again and nothing else moves.
        std::size_t changed = mParagraphRunVector.size();
        for (std::size_t i = 0; i < mParagraphRunVector.size(); ++i) {
            const T& run = mParagraphRunVector[i];
            if (run.GetRange().mEnd > position ||
                (run.IsOpenEnded() && run.GetRange().mStart == position)) {
                changed = i;
                break;
            }
        }
        if (changed == mParagraphRunVector.size()) {
            T& last = mParagraphRunVector.back();
            UpdateRunRange(last, true, 0, position);
            last.ShiftUserData(delta, position);
            return;
        }
        T& run = mParagraphRunVector[changed];
        UpdateRunRange(run, true, delta, position);
        run.ShiftUserData(delta, position);
        for (std::size_t i = changed + 1; i < mParagraphRunVector.size(); ++i) {
            const OVGenericRange<int> range = mParagraphRunVector[i].GetRange();
            mParagraphRunVector[i].SetRange(
                {Shifted(range.mStart, delta), Shifted(range.mEnd, delta)});
        }
    }

    // [first, last) was deleted; with first == last every run is only
    // fitted to its paragraph again.
    void TextDeleted(int first, int last)
    {
        // Runs of paragraphs that lay wholly in the deleted text go.
        std::erase_if(mParagraphRunVector, [first, last](const T& run) {
            const OVGenericRange<int> range = run.GetRange();
            return !run.IsOpenEnded() && range.mStart >= first && range.mEnd <= last;
        });
        // The others are fitted to the paragraph their start now lies in;
        // a start inside the deleted text now lies at its start.
        for (T& run : mParagraphRunVector) {
            const int start = run.GetRange().mStart;
            int probe = start;
            if (start > last)
                probe = Shifted(start, -(static_cast<long long>(last) - first));
            else if (start > first)
                probe = first;
            UpdateRunRange(run, false, 0, probe);
            run.ShiftUserData(static_cast<int>(std::max<long long>(
                                  static_cast<long long>(first) - last, INT_MIN)),
                              first);
        }
        // Paragraphs joined by the deletion: the earlier paragraph's run
        // stays, the later ones go.
        const auto duplicates =
            std::unique(mParagraphRunVector.begin(), mParagraphRunVector.end(),
                        [](const T& a, const T& b) { return a.GetRange() == b.GetRange(); });
        mParagraphRunVector.erase(duplicates, mParagraphRunVector.end());
    }
};
