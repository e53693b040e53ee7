#pragma once

#include <string>

// One scene heading of the location report: its three parts in the order
// the chosen sort compares them, each with its kind, and where the heading
// starts in the script.
class OVLocationEntry
{
public:
    static constexpr int kNone = 0;
    static constexpr int kIntro = 1;
    static constexpr int kLocation = 2;
    static constexpr int kTime = 3;

    // The part of that kind: the first slot, else the second, else the third.
    const std::string& GetPart(int kind) const
    {
        if (mType1 == kind)
            return mPart1;
        if (mType2 == kind)
            return mPart2;
        return mPart3;
    }

    void SetSlot1(int kind, const std::string& part)
    {
        mType1 = kind;
        mPart1 = part;
    }
    void SetSlot2(int kind, const std::string& part)
    {
        mType2 = kind;
        mPart2 = part;
    }
    void SetSlot3(int kind, const std::string& part)
    {
        mType3 = kind;
        mPart3 = part;
    }

    int GetOffset() const { return mOffset; }
    void SetOffset(int offset) { mOffset = offset; }

    // Byte-wise, case-sensitive.
    static bool Part1Less(const OVLocationEntry& a, const OVLocationEntry& b)
    {
        return a.mPart1 < b.mPart1;
    }
    static bool EntryLess(const OVLocationEntry& a, const OVLocationEntry& b)
    {
        if (a.mPart1 != b.mPart1)
            return a.mPart1 < b.mPart1;
        if (a.mPart2 != b.mPart2)
            return a.mPart2 < b.mPart2;
        return a.mPart3 < b.mPart3;
    }

    int mType1 = kNone;
    std::string mPart1;
    int mType2 = kNone;
    std::string mPart2;
    int mType3 = kNone;
    std::string mPart3;
    int mOffset = 0;
};
