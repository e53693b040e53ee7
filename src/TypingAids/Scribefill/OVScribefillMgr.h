#pragma once

#include "OVScribefillHandoff.h"

#include <string>
#include <vector>

class OVCharacter;
class OVNameObject;
class OVSPText;

// The Scribefill lists of a script: learnt a paragraph at a time, rebuilt
// from the whole script, replaced wholesale, asked for a character. The
// program installs it as the script model's Scribefill hand-off, through
// which the importers and the keys reach it.
class OVScribefillMgr : public OVScribefillHandoff
{
public:
    // The lists of SetList and RebuildList.
    static constexpr int kCharacterNames = 1;
    static constexpr int kCharacterExtensions = 2;
    static constexpr int kSceneIntros = 3;
    static constexpr int kSceneLocations = 4;
    static constexpr int kSceneTimes = 5;
    static constexpr int kTransitions = 6;

    OVScribefillMgr() = default;

    // The completion pop-up is not part of this manager yet: keys, clicks
    // and drawing pass through untouched.
    bool PreviewKey(const OVTextKeyEvent& event) override;
    void DidHandleKey(const OVTextKeyEvent& event) override;
    void BeginSessionAtCaret(OVSPText& text) override;
    void BeginSessionForClick(const OVTextMouseEvent& event) override;
    void Redraw(OVSPText& text) override;

    bool IsKnownCharacter(OVSPText& text, const std::string& paragraph) const override;
    void LearnParagraph(const std::string& paragraph, OVSPText& text, int elementType) override;
    void RebuildList(OVSPText& text, int listKind) override;

    void SetList(OVSPText& text, const std::vector<std::string>& names, int listKind);
    // Adds the name unless the script's character list holds it already.
    void AddCharacter(const std::string& name, OVSPText& text);
    // A name found among the earlier entries comes back with its actor.
    void AddCharacter(const std::string& name, OVSPText& text,
                      const std::vector<OVCharacter>& earlier);

    // One manager for the program, installed as the hand-off.
    static void Install();
    static void Remove();

private:
    // The common rule: nothing empty, nothing equal ignoring case.
    static void AddName(std::vector<OVNameObject>& list, const std::string& name);
    static void AddExtension(OVSPText& text, const std::string& extension);
};
