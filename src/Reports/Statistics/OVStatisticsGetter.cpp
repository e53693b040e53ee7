/*
 * Gathers a script's statistics in one pass over its paragraphs. Each step reads paragraphs with
 * ReadNextParagraph, which needs the previous one because the current speaker and the running
 * speech length carry over, and hands them to CountParagraph, which adds to the counters kept in
 * members. A scene heading opens a new entry in mScenes, and mSceneIndex ties the counts that
 * follow to it. When the text is used up, Finish turns the counters into mResult, which stays
 * empty until then.
 */
#include "OVStatisticsGetter.h"

#include "ElementTextParts.h"
#include "OVAdditionalStrings.h"
#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVNumberText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "OVWordTokenizer.h"

#include <algorithm>
#include <array>

namespace {

// Matched as whole words without regard to case, so each inflected form needs its own entry. The
// spelling here is the one reported. Adding a word means raising the array size too.
constexpr std::array<const char*, 28> kStatProfanities{
    "Fuck",    "Shit",     "Damn",   "Ass",     "Cunt",         "Pussy",   "Cock",
    "Dick",    "Dildo",    "Tits",   "Crap",    "Motherfucker", "Bitch",   "Mofo",
    "Asshole", "Bullshit", "Fart",   "Cum",     "Fucked",       "Farted",  "Damnit",
    "Crapped", "Piss",     "Pissed", "Fucking", "Fucker",       "Crapper", "Cocksucker"};

bool IsStatWordMark(char c)
{
    return c == '!' || c == '.' || c == '?' || c == '\r' || c == ',' || c == ';';
}

std::string StatUpperCopy(std::string text)
{
    UpperCaseRange(text.data(), text.data() + text.size());
    return text;
}

// Whole percent of part in total, cut toward zero; 0 for no total.
int StatPercentOf(int part, int total)
{
    if (total <= 0)
        return 0;
    // Divided as doubles, since int division would give 0 for any part below the total: 2 of 3
    // gives 66.
    return static_cast<int>(static_cast<double>(part) / static_cast<double>(total) * 100.0);
}

} // namespace

OVStatisticsGetter::OVStatisticsGetter(OVSPText* text) : mText(text) {}

OVStatisticsGetter::~OVStatisticsGetter() = default;

int OVStatisticsGetter::GetWorkCount()
{
    return mText ? mText->GetTextLength() : 0;
}

bool OVStatisticsGetter::DoStep(int* done)
{
    int position = *done;
    const bool more = DoIncrementalAction(position);
    *done = position;
    return more;
}

// The walk resumes from mParagraph; position only reports how far it has come and shows when the
// end is reached. With 250 paragraphs, two calls read 100 each, the third reads 50 and still
// answers true, and the fourth calls Finish and answers false.
bool OVStatisticsGetter::DoIncrementalAction(int& position)
{
    if (!mText || position >= mText->GetTextLength()) {
        Finish();
        return false;
    }
    for (int i = 0; i < kParagraphsPerStep; ++i) {
        const OVStatisticsParagraph next = ReadNextParagraph(mParagraph);
        if (next.IsNone())
            break;
        mParagraph = next;
        CountParagraph(mParagraph);
        position = mParagraph.mEnd;
    }
    return true;
}

std::vector<std::string> OVStatisticsGetter::WordsOf(const OVSPText& text, int start, int end)
{
    std::vector<std::string> words;
    const OVWordTokenizer tokenizer(&text);
    for (OVWordToken token = tokenizer.NextWord(start); token.mFound && token.mStart < end;
         token = tokenizer.NextWord(token.mEnd)) {
        std::string word = token.mWord;
        std::size_t first = 0;
        // Marks go only from the ends: "Wait..." becomes "Wait", a mark inside the word stays, and
        // a token made of marks alone is dropped.
        while (first < word.size() && IsStatWordMark(word[first]))
            ++first;
        std::size_t last = word.size();
        while (last > first && IsStatWordMark(word[last - 1]))
            --last;
        if (last > first)
            words.push_back(word.substr(first, last - first));
        // A token that does not advance would be found again for ever.
        if (token.mEnd <= token.mStart)
            break;
    }
    return words;
}

std::string OVStatisticsGetter::FindProfanity(const std::string& word)
{
    for (const char* entry : kStatProfanities)
        if (EqualsNoCase(word, entry))
            return entry;
    return std::string();
}

OVStatisticsParagraph
OVStatisticsGetter::ReadNextParagraph(const OVStatisticsParagraph& previous) const
{
    // Returned untouched, this is the "no paragraph" value that ends the loop in
    // DoIncrementalAction.
    OVStatisticsParagraph next;
    const int length = mText->GetTextLength();
    int offset = 0;
    if (!previous.IsNone()) {
        if (previous.mEnd >= length)
            return next;
        offset = previous.mEnd;
    }
    if (offset >= length)
        return next;
    const OVGenericRange<int> range = mText->GetParagraphRange(offset);
    next.mStart = std::min(range.mStart, offset);
    // A paragraph always moves the walk on, even one the engine reports
    // as empty.
    next.mEnd = std::min(std::max(range.mEnd, offset + 1), length);
    next.mElement = mText->GetElementAt(OVTextPosition(next.mStart));
    const int type = OVElement::GetTypeCode(next.mElement);
    next.mPreviousSpeaker = previous.mCurrentSpeaker;
    if (type == OVElement::kCharacterType) {
        // The closing return is cut before the name is taken from the cue, and the name is put in
        // upper case so that cues differing only in case share one counter.
        std::string cue = mText->GetText(OVRangeSpec(next.mStart, next.mEnd), true, true);
        if (!cue.empty() && cue.back() == '\r')
            cue.pop_back();
        next.mCurrentSpeaker = StatUpperCopy(CharacterNamePart(cue, true));
    } else {
        next.mCurrentSpeaker = previous.mCurrentSpeaker;
    }
    next.mInSpeech = type == OVElement::kCharacterType || type == OVElement::kDialogueType ||
                     type == OVElement::kParentheticalType;
    next.mPageIndex = mText->GetPageOfOffset(OVTextPosition(next.mStart), true);
    next.mWords = WordsOf(*mText, next.mStart, next.mEnd);
    // Other types, the cue among them, leave the length at 0, so each speech starts afresh.
    // Dialogue of 60 words, a parenthetical and dialogue of 50 words come to 110.
    if (type == OVElement::kDialogueType)
        next.mSpeechWords = static_cast<int>(next.mWords.size()) + previous.mSpeechWords;
    else if (type == OVElement::kParentheticalType)
        next.mSpeechWords = previous.mSpeechWords;
    return next;
}

void OVStatisticsGetter::CountSceneHeading(const OVStatisticsParagraph& paragraph)
{
    // Starts from -1, so the first heading gets 0 and the index is also the entry's place in
    // mScenes.
    ++mSceneIndex;
    SceneEntry entry;
    entry.mIndexLabel = IntToString(mSceneIndex);
    entry.mHeading = mText->GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), true, true);
    if (!entry.mHeading.empty() && entry.mHeading.back() == '\r')
        entry.mHeading.pop_back();
    entry.mPageIndex = paragraph.mPageIndex;
    mScenes.push_back(entry);

    // Without a script the scene is still recorded; only its non-speaking members are left out.
    auto* script = dynamic_cast<OVScript*>(mText->GetScript());
    if (!script)
        return;
    const OVCastListHelper helper(script);
    const OVScene scene = script->GetScene(script->GetSceneIndexAt(paragraph.mStart));
    // The speakers found in the scene come first and carry their flag; the
    // rest are the members listed as present without speaking.
    const OVCastList cast = helper.BuildSceneCastList(scene);
    for (auto member = cast.Begin(); member != cast.End(); ++member) {
        // Speakers are counted at their cues in CountParagraph; counting them here too would
        // inflate their scene counts.
        if (member->IsSpeaking())
            continue;
        CharacterCounter& counter = mCharacters[StatUpperCopy(member->GetName())];
        ++counter.mNonSpeakingScenes;
        ++counter.mSceneCounts[mSceneIndex];
    }
}

void OVStatisticsGetter::CountParagraph(const OVStatisticsParagraph& paragraph)
{
    const int type = OVElement::GetTypeCode(paragraph.mElement);
    const int words = static_cast<int>(paragraph.mWords.size());
    // Done before the words are added, so that a heading's own words go to the scene it opens and
    // not to the one before.
    if (type == OVElement::kSceneHeadingType)
        CountSceneHeading(paragraph);
    ++mParagraphCount;
    mTotalWords += words;
    // Paragraphs ahead of the first heading count in the totals but belong to no scene.
    if (mSceneIndex >= 0)
        mScenes.back().mWords += words;

    const std::string& speaker = paragraph.mCurrentSpeaker;
    if (type == OVElement::kCharacterType) {
        CharacterCounter& counter = mCharacters[speaker];
        ++counter.mSpeeches;
        ++mTotalSpeeches;
        if (mSceneIndex >= 0)
            ++counter.mSceneCounts[mSceneIndex];
        const std::string& previous = paragraph.mPreviousSpeaker;
        // A change of speaker counts once for both sides. For the cues ANN, BOB, ANN, each ends
        // with two exchanges with the other. As headings do not reset the speaker, an exchange can
        // span two scenes.
        if (!previous.empty() && previous != speaker) {
            ++counter.mExchanges[previous];
            // The counter reference above stays valid here, because inserting into a std::map does
            // not move its entries.
            ++mCharacters[previous].mExchanges[speaker];
        }
    } else if (type == OVElement::kDialogueType) {
        CharacterCounter& counter = mCharacters[speaker];
        counter.mDialogueWords += words;
        // The length is the running one, so each further dialogue paragraph of a long speech adds
        // its page again; Finish folds the repeats.
        if (paragraph.mSpeechWords > kLongSpeechWords)
            counter.mLongSpeechPages.push_back(paragraph.mPageIndex);
    }

    const std::string element = paragraph.mElement ? paragraph.mElement->GetName() : std::string();
    ++mParagraphsByElement[element];
    mWordsByElement[element] += words;

    for (const std::string& word : paragraph.mWords) {
        const std::string profanity = FindProfanity(word);
        if (profanity.empty())
            continue;
        ProfanityCounter& counter = mProfanities[profanity];
        ++counter.mUses;
        // The speaker carries over into paragraphs outside the speech, so without this test a word
        // in a description would be put down to whoever spoke last.
        if (paragraph.mInSpeech)
            counter.mSpeakers.insert(speaker);
        counter.mPages.insert(paragraph.mPageIndex);
    }
}

// Only reads the counters, so mResult is built whole and replaced at the end. With a null text no
// scene was ever recorded, and the scene loop that uses mText does not run.
void OVStatisticsGetter::Finish()
{
    OVScriptStatistics result;
    result.mTotalWords = mTotalWords;
    result.mParagraphCount = mParagraphCount;

    if (const OVElementList* elements = mText ? mText->GetElementList() : nullptr) {
        for (const OVElement& element : elements->GetElements()) {
            const std::string name = element.GetName();
            const auto paragraphs = mParagraphsByElement.find(name);
            // An element without paragraphs still gets its 0, which keeps both vectors in step
            // with the element list; the report looks them up by the same index.
            result.mParagraphsPerElement.push_back(
                paragraphs == mParagraphsByElement.end() ? 0 : paragraphs->second);
            const auto words = mWordsByElement.find(name);
            result.mWordPercentagePerElement.push_back(
                mTotalWords < 1 ? 0
                                : StatPercentOf(words == mWordsByElement.end() ? 0 : words->second,
                                                mTotalWords));
        }
    }

    const std::string onPage = GetResourceString(kAdditionalStatSameLocationPageStr);
    for (std::size_t i = 0; i < mScenes.size(); ++i) {
        const SceneEntry& entry = mScenes[i];
        OVSceneStatistics scene;
        scene.mHeading = entry.mHeading;
        scene.mWords = entry.mWords;
        scene.mPageIndex = entry.mPageIndex;
        // The map is ordered by name, so the scene's characters come out sorted.
        for (const auto& [name, counter] : mCharacters) {
            const auto count = counter.mSceneCounts.find(static_cast<int>(i));
            if (count != counter.mSceneCounts.end() && count->second > 0)
                scene.mCharacters.push_back(name);
        }
        const std::string location = SceneLocationPart(entry.mHeading, true);
        for (std::size_t other = 0; other < mScenes.size(); ++other) {
            // Each scene is compared with all others by the location part of its heading. If
            // scenes 0 and 2 share a location, each lists the other, and neither lists itself.
            if (other == i || SceneLocationPart(mScenes[other].mHeading, true) != location)
                continue;
            scene.mSameLocationScenes.push_back(
                mScenes[other].mHeading + " " + onPage +
                mText->GetPageLabelForIndex(mScenes[other].mPageIndex, true));
        }
        result.mScenes.push_back(scene);
    }

    for (const auto& [word, counter] : mProfanities)
        result.mProfanities.push_back({word, counter.mUses, counter.mSpeakers, counter.mPages});

    const auto dialogue = mWordsByElement.find(OVElement::GetDefaultName(OVElement::kDialogueType));
    // Word shares are measured against dialogue words, not all words: 50 of 200 dialogue words is
    // 25 percent. With no dialogue the total is 0, and so are the shares.
    const int dialogueTotal = dialogue == mWordsByElement.end() ? 0 : dialogue->second;
    for (const auto& [name, counter] : mCharacters) {
        OVCharacterStatistics character;
        character.mName = name;
        character.mSpeeches = counter.mSpeeches;
        character.mNonSpeakingScenes = counter.mNonSpeakingScenes;
        character.mDialogueWords = counter.mDialogueWords;
        character.mSpeechPercentage = StatPercentOf(counter.mSpeeches, mTotalSpeeches);
        character.mWordPercentage = StatPercentOf(counter.mDialogueWords, dialogueTotal);
        // Only neighbours are folded: pages 4, 4, 5, 4 become 4, 5, 4.
        for (int page : counter.mLongSpeechPages)
            if (character.mLongSpeechPages.empty() || character.mLongSpeechPages.back() != page)
                character.mLongSpeechPages.push_back(page);
        int most = 0;
        // The strict comparison keeps the first of equal partners, and the map runs by name, so
        // ANN wins over BOB at two exchanges each.
        for (const auto& [partner, exchanges] : counter.mExchanges)
            if (exchanges > most) {
                most = exchanges;
                character.mMostFrequentPartner = partner;
            }
        // Keyed by scene index, so the appearances come in script order.
        for (const auto& [scene, count] : counter.mSceneCounts)
            if (count > 0 && scene < static_cast<int>(mScenes.size()))
                character.mSceneAppearances.push_back(
                    {mScenes[scene].mHeading, mScenes[scene].mPageIndex, count});
        result.mCharacters.push_back(character);
    }
    mResult = result;
}
