#pragma once

#include "OVActor.h"
#include "OVCharacter.h"
#include "OVCharacterHighlightList.h"
#include "OVDualDialogueObject.h"
#include "OVIndexCardPrefs.h"
#include "OVLockedPageMgr.h"
#include "OVMacroObject.h"
#include "OVNameObject.h"
#include "OVNamedColor.h"
#include "OVRevisionMgr.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSceneNumberMgr.h"
#include "OVSet.h"
#include "OVStreamObject.h"
#include "OVVoicePrefs.h"

#include <memory>
#include <string>
#include <vector>

class OVHeaderMgr;

class OVScriptNoteMgr;
class OVSPText;

// Everything a script keeps besides its styled text: the production
// features' managers, the Scribefill lists, characters and voices, macros
// and a few settings. It travels as one framed object in the script text's
// extra data, in a fixed order; data from older files that ends early leaves
// the fields not yet read at their defaults.
class OVSPTextData : public OVStreamObject
{
public:
    explicit OVSPTextData(OVSPText* owner);
    OVSPTextData(const OVSPTextData&) = delete;
    OVSPTextData& operator=(const OVSPTextData&) = delete;
    // Deletes the script-note manager unless it was installed from outside.
    ~OVSPTextData() override;

    // The owner's script supplies the element list, the MORE and CONT'D
    // settings and the deletion places; without a script they travel as
    // empty stand-ins, so the stored form keeps its shape.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Deletes the current manager unless it was installed from outside; the
    // caller keeps owning the new one.
    void SetScriptNoteMgr(OVScriptNoteMgr* manager);
    OVScriptNoteMgr* GetScriptNoteMgr() const { return mScriptNoteMgr; }
    bool OwnsScriptNoteMgr() const { return !mDontDeleteMgr; }
    OVSPText* GetText() const { return mText; }

    // Brings the strings read from the other platform's character set into
    // Mac OS Roman, as the engine did with the text they came with.
    void ConvertHighCharacters();

    OVSet mElementsUseList;
    std::vector<OVMacroObject> mMacroList;
    std::vector<OVDualDialogueObject> mDualDialogues;
    OVSceneNumberMgr mSceneNumberMgr;
    OVLockedPageMgr mLockedPageMgr;
    OVScriptNoteMgr* mScriptNoteMgr;
    OVSPParagraphDataMgr mParagraphDataMgr;
    std::vector<OVActor> mActors;
    OVRevisionMgr mRevisionMgr;
    OVVoicePrefs mVoicePrefs;
    std::vector<OVNamedColor> mSceneColors;
    OVCharacterHighlightList mCharacterHighlighting;
    std::vector<OVCharacter> mCharacters;
    std::vector<OVNameObject> mCharacterExts;
    std::vector<OVNameObject> mSceneIntros;
    std::vector<OVNameObject> mSceneLocations;
    std::vector<OVNameObject> mSceneTimes;
    std::vector<OVNameObject> mTransitions;
    std::string mSceneIntroSeparator;
    std::string mTimeSeparator;
    bool mObsolete2;
    bool mBreakPagesAtSentenceEnd;
    bool mObsolete1;
    OVIndexCardPrefs mSceneNavPrefs;
    bool mLegacyAutoCastListFlag;
    bool mLegacyAutoCastListAddParens;
    std::string mLegacyAutoCastListElement;

private:
    OVSPText* mText;
    bool mDontDeleteMgr;
    // The header and footer the stored form still carries, no longer used:
    // made once, so that every save writes the same ones.
    std::unique_ptr<OVHeaderMgr> mUnusedHeaders;
};
