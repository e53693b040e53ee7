#pragma once

#include <optional>
#include <string>
#include <vector>

class OVActor;
class OVElementList;
class OVVoicePrefs;

// What the voices dialog edits of one script: its elements, its actors and
// its voice settings, all owned by the script text. The platform dialog keeps
// one read-aloud flag per element; this base loads those flags from the
// elements the script passes over and stores them back.
class OVSpeechEditNarratorPanel
{
public:
    // The sliders' values of the five speed and pitch levels.
    static constexpr int kLevelCount = 5;

    // Keeps the three pointers and reports the use of the dialog.
    OVSpeechEditNarratorPanel(OVElementList* elements, std::vector<OVActor>* actors,
                              OVVoicePrefs* voicePrefs);
    virtual ~OVSpeechEditNarratorPanel();

    OVSpeechEditNarratorPanel(const OVSpeechEditNarratorPanel&) = delete;
    OVSpeechEditNarratorPanel& operator=(const OVSpeechEditNarratorPanel&) = delete;

    // For each element in list order: AddElementPref with whether its
    // upper-cased name is missing from the passed-over set.
    void LoadNarratorElements();
    // The passed-over set becomes the upper-cased names of the elements for
    // which IsElementInSet is true.
    void SaveNarratorElements();

    // The first actor whose name is exactly this (letter case counts); -1
    // when none is.
    int FindActor(const std::string& name) const;
    // Whether an actor may take the name: not empty, and no actor has it
    // exactly, the one at `except` left out unless checkAll.
    bool IsValidActorName(const std::string& name, int except, bool checkAll) const;
    // The base followed by a number, counting up from the number of actors
    // until no actor has that name.
    std::string MakeNewActorName(const std::string& base) const;

    // 20, 40, 60, 80, 100 for the levels 0 to 4; none for any other level.
    static std::optional<int> SliderValueForLevel(int level);
    // 20, 40, 60 and 80 read as 0 to 3; any other value as 4.
    static int LevelForSliderValue(int value);

    OVElementList* GetElementList() const { return mElements; }
    std::vector<OVActor>* GetActors() const { return mActors; }
    OVVoicePrefs* GetVoicePrefs() const { return mVoicePrefs; }

protected:
    // The element at the index in the list; notInSet: it is read aloud.
    virtual void AddElementPref(int index, bool notInSet) = 0;
    // Whether the element at the index is passed over.
    virtual bool IsElementInSet(int index) const = 0;

private:
    OVElementList* mElements;
    std::vector<OVActor>* mActors;
    OVVoicePrefs* mVoicePrefs;
};
