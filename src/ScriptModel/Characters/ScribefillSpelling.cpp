/*
 * Hands the script's own vocabulary to the spelling engine, one word at a time. Entries are cut
 * into words here because the engine is given single words, and nothing is sent until the engine
 * reports that spelling is available.
 */
#include "ScribefillSpelling.h"

#include "OVCharacter.h"
#include "OVMacRoman.h"
#include "OVMoreContinued.h"
#include "OVNameObject.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellCheckGlue.h"

#include <string>
#include <vector>

namespace {

bool SeparatesWords(char c)
{
    // The cast keeps bytes above 127 from turning into negative values where char is signed.
    return c == '(' || c == ')' || OVMacRoman::IsSpace(static_cast<unsigned char>(c));
}

// "(V.O.)" gives "V.O."; "INT. HOUSE" gives "INT." and "HOUSE".
void IgnoreWordsOf(const std::string& entry)
{
    std::string word;
    for (const char c : entry) {
        if (!SeparatesWords(c)) {
            word += c;
            continue;
        }
        // Two separators in a row, such as the blank and the parenthesis in "ANNA (V.O.)", leave
        // an empty word between them, which is not sent.
        if (!word.empty())
            IgnoreWordAllCases(word);
        word.clear();
    }
    // No separator follows the last word, so the loop never sends it: "HOUSE" in "INT. HOUSE" goes
    // out here.
    if (!word.empty())
        IgnoreWordAllCases(word);
}

template <class Entry> void IgnoreWordsOfList(const std::vector<Entry>& list)
{
    for (const Entry& entry : list)
        IgnoreWordsOf(entry.GetName());
}

} // namespace

void IgnoreScribefillWords(OVSPText* text)
{
    if (!text)
        return;
    OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    if (!engine || !engine->IsSpellingAvailable())
        return;
    const OVSPTextData& data = text->GetTextData();
    IgnoreWordsOfList(data.mCharacters);
    IgnoreWordsOfList(data.mCharacterExts);
    IgnoreWordsOfList(data.mSceneIntros);
    IgnoreWordsOfList(data.mSceneLocations);
    IgnoreWordsOfList(data.mSceneTimes);
    IgnoreWordsOfList(data.mTransitions);
    // The CONT'D the script adds to a repeated cue is its own word, not the
    // writer's.
    if (const OVMoreContinued* settings = text->GetMoreContinued();
        settings && settings->mAutoCharacterContinued)
        IgnoreWordsOf(settings->GetDialogueTop());
}
