#pragma once

#include "OVFontSpec.h"
#include "OVStreamObject.h"

#include <array>
#include <string>

// A script's MORE and CONT'D markers: which of the four are drawn at page
// breaks, their texts and font, the automatic character CONT'D switch and
// whether the scene marker at a page top carries a count.
class OVMoreContinued : public OVStreamObject
{
public:
    // Marker indices.
    static constexpr int kDialogueBottom = 0;
    static constexpr int kDialogueTop = 1;
    static constexpr int kSceneBottom = 2;
    static constexpr int kSceneTop = 3;
    static constexpr int kMarkerCount = 4;

    // The default font at 12 points, every marker drawn, no texts, both
    // switches on.
    OVMoreContinued();
    OVMoreContinued(const OVMoreContinued&) = default;
    OVMoreContinued& operator=(const OVMoreContinued&) = default;
    ~OVMoreContinued() override;

    // The font as a nested object ("FontSpec"), the four flags
    // ("BottomOfPage", "TopOfNext", "SceneBottomOfPage", "SceneTopOfNext"),
    // the four texts ("DialogueBottom", "DialogueTop", "SceneBottom",
    // "SceneTop"), then "ContinuedNumber" and
    // "AutomaticCharacterContinueds". A font read is mapped to one this
    // machine has.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    OVFontSpec& GetFontSpec() { return mFontSpec; }
    const OVFontSpec& GetFontSpec() const { return mFontSpec; }

    // Indices outside the four markers read false and empty and change
    // nothing.
    bool GetFlag(int index) const;
    void SetFlag(int index, bool on);
    std::string GetString(int index) const;
    void SetString(int index, const std::string& text);

    bool GetDialogueBottomOfPage() const { return GetFlag(kDialogueBottom); }
    void SetDialogueBottomOfPage(bool on) { SetFlag(kDialogueBottom, on); }
    bool GetDialogueTopOfNext() const { return GetFlag(kDialogueTop); }
    void SetDialogueTopOfNext(bool on) { SetFlag(kDialogueTop, on); }
    bool GetSceneBottomOfPage() const { return GetFlag(kSceneBottom); }
    void SetSceneBottomOfPage(bool on) { SetFlag(kSceneBottom, on); }
    bool GetSceneTopOfNext() const { return GetFlag(kSceneTop); }
    void SetSceneTopOfNext(bool on) { SetFlag(kSceneTop, on); }

    std::string GetDialogueBottom() const { return GetString(kDialogueBottom); }
    void SetDialogueBottom(const std::string& text) { SetString(kDialogueBottom, text); }
    std::string GetDialogueTop() const { return GetString(kDialogueTop); }
    void SetDialogueTop(const std::string& text) { SetString(kDialogueTop, text); }
    std::string GetSceneBottom() const { return GetString(kSceneBottom); }
    void SetSceneBottom(const std::string& text) { SetString(kSceneBottom, text); }
    std::string GetSceneTop() const { return GetString(kSceneTop); }
    void SetSceneTop(const std::string& text) { SetString(kSceneTop, text); }

    bool GetDrawContinuedNums() const { return mDrawContinuedNums; }
    void SetDrawContinuedNums(bool on) { mDrawContinuedNums = on; }

    OVFontSpec mFontSpec;
    std::array<bool, kMarkerCount> mFlags;
    std::array<std::string, kMarkerCount> mStrings;
    bool mAutoCharacterContinued;
    bool mDrawContinuedNums;
};
