#pragma once

#include <set>
#include <string>
#include <vector>

// What the statistics walk found, ready for a report to print.

// One scene in which a character speaks or is listed without speaking.
struct OVSceneAppearance
{
    std::string mHeading;
    int mPageIndex = 0;
    // The character's speeches in the scene, plus one when listed there as
    // a non-speaking member.
    int mCount = 0;
};

struct OVCharacterStatistics
{
    std::string mName;
    int mNonSpeakingScenes = 0;
    int mDialogueWords = 0;
    int mSpeeches = 0;
    int mSpeechPercentage = 0;
    int mWordPercentage = 0;
    std::vector<OVSceneAppearance> mSceneAppearances;
    // Pages (from 0) where a speech passed 100 words; equal neighbours once.
    std::vector<int> mLongSpeechPages;
    // Empty when the character never follows or precedes another speaker.
    std::string mMostFrequentPartner;
};

struct OVSceneStatistics
{
    std::string mHeading;
    int mWords = 0;
    // Everyone present, by name.
    std::vector<std::string> mCharacters;
    int mPageIndex = 0;
    // One line per other scene at the same location, in script order.
    std::vector<std::string> mSameLocationScenes;
};

struct OVProfanityStatistics
{
    std::string mWord;
    int mUses = 0;
    std::set<std::string> mSpeakers;
    std::set<int> mPages;
};

struct OVScriptStatistics
{
    int mTotalWords = 0;
    int mParagraphCount = 0;
    // One entry per element of the script's element list, in its order.
    std::vector<int> mParagraphsPerElement;
    std::vector<int> mWordPercentagePerElement;
    std::vector<OVCharacterStatistics> mCharacters;  // by name, byte-wise
    std::vector<OVSceneStatistics> mScenes;          // script order
    std::vector<OVProfanityStatistics> mProfanities; // by word, byte-wise
};
