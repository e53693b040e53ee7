#pragma once

#include "OVTextElement.h"

// A scene heading cut into intro, location and time, recognised by the
// script's Scribefill lists and its two separators. The text is upper-cased.
class OVSceneHeading : public OVTextElement
{
public:
    explicit OVSceneHeading(OVSPText* text);
    OVSceneHeading(OVSPText* text, const std::string& given);

    std::string GetIntro() const;
    // Without leading tabs, returns and blanks.
    std::string GetLocation() const;
    std::string GetTime() const;

    int GetIntroEnd() const { return mIntroEnd; }
    int GetLocationStart() const { return mLocationStart; }
    int GetLocationEnd() const { return mLocationEnd; }
    int GetTimeStart() const { return mTimeStart; }
    int GetTimeEnd() const { return mTimeEnd; }

    // The part of a separator still to be typed when the offset stands
    // inside one: the rest of the intro separator between intro and
    // location, of the time separator between location and time; else "".
    std::string GetSeparatorRemainder(int offset, const std::string& introSeparator,
                                      const std::string& timeSeparator) const;

    bool IsAtOpenPartEnd(int offset) const override;
    int GetListAt(int offset) const override;
    int GetPartEnd(int offset, bool keepTrailingBlanks) const override;
    int GetNextList(int offset) const override;

private:
    void Parse();
    // The parse of a text that no list holds whole.
    void ParseParts(const std::string& introSeparator, const std::string& timeSeparator);
    std::string Part(int start, int end) const;

    int mIntroStart = 0;
    int mIntroEnd = 0;
    int mLocationStart = 0;
    int mLocationEnd = 0;
    int mTimeStart = 0;
    int mTimeEnd = 0;
};
