#pragma once

#include "OVNameObject.h"

#include <string>

// A character of the script as typed in Character paragraphs, with the name
// of the actor whose voice reads it aloud (empty: none assigned).
class OVCharacter : public OVNameObject
{
public:
    // No name, no actor.
    OVCharacter();
    explicit OVCharacter(const std::string& name);
    // Takes the object id and the name; no actor.
    explicit OVCharacter(const OVNameObject& nameObject);
    OVCharacter(const OVCharacter&) = default;
    OVCharacter& operator=(const OVCharacter&) = default;
    ~OVCharacter() override;

    // The bare name, then the actor's name.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::string GetActor() const { return mActor; }
    void SetActor(const std::string& actor) { mActor = actor; }

private:
    std::string mActor;
};
