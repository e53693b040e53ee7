#pragma once

#include "OVCharacter.h"
#include "OVStreamObject.h"

#include <set>
#include <string>

// A script's reading-aloud settings that belong to no one character: the
// actor who reads as the narrator, and the elements (upper-case names) whose
// paragraphs are left out when the script is read aloud.
class OVVoicePrefs : public OVStreamObject
{
public:
    // No element left out; a narrator with no name and no actor.
    OVVoicePrefs();
    ~OVVoicePrefs() override;

    // The left-out elements as a set whose members' flags are off (framed),
    // then the narrator (framed). Reading adds the names of the members whose
    // flag is off to the names already held.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    OVCharacter GetNarrator() const { return mNarrator; }
    void SetNarrator(const OVCharacter& narrator) { mNarrator = narrator; }
    std::set<std::string> GetNarratorElements() const { return mNarratorElements; }
    // Callers pass upper-cased names.
    void SetNarratorElements(const std::set<std::string>& elements)
    {
        mNarratorElements = elements;
    }

private:
    std::set<std::string> mNarratorElements;
    OVCharacter mNarrator;
};
