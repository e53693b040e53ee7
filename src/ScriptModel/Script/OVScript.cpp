#include "OVScript.h"

#include "OVAutoContinuedsProcessorBase.h"
#include "OVColor.h"
#include "OVDeletionMgr.h"
#include "OVIStream.h"
#include "OVMoreContinued.h"
#include "OVNamedColor.h"
#include "OVNullUndoObject.h"
#include "OVOStream.h"
#include "OVOrvaneStrings.h"
#include "OVPeriodicActionFactory.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneMeasures.h"
#include "OVStreamObjectVector.h"
#include "OVString.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"
#include "OVUndoObject.h"
#include "ScriptUtilities.h"

#include <array>
#include <optional>
#include <utility>

namespace {

struct DefaultSceneColor
{
    const OVStringResourceID* mName;
    OVColor mColor;
};

// Installed by the production features; empty until then.
OVScript::UndoObjectFactory& InstalledUndoObjectFactory()
{
    static OVScript::UndoObjectFactory factory;
    return factory;
}

} // namespace

OVScript::OVScript() : OVScript(nullptr) {}

OVScript::OVScript(OVUndoMgr* undoManager)
    : mCastListSortOrder(0), mNavigatorRefreshPending(false), mDirtyStartPending(true),
      mDirtySceneRange(-1, -1), mUndoMgr(undoManager), mSceneListStale(true),
      mCharacterNavSortAscending(true), mOpening(false)
{
    static std::int32_t lastSerial = 0;
    mSessionSerial = ++lastSerial;
    mText = std::make_shared<OVSPText>(this, undoManager);
    mDeletionMgr = std::make_unique<OVDeletionMgr>();
    mMoreContinued = std::make_unique<OVMoreContinued>();
    mAutoContinuedsProcessor = OVAutoContinuedsProcessorBase::Make(*this);
    if (mAutoContinuedsProcessor)
        mAutoContinuedsProcessor->SetEnabled(true);
    AddDefaultSceneColors();
    StartObserving();
    // Scene work runs only while the user is idle.
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        mPeriodicInvoker = factory->CreateRepeatingWithRate(this, 2.0);
}

OVScript::~OVScript()
{
    StopObserving();
    mAutoContinuedsProcessor.reset();
    mDeletionMgr.reset();
    mMoreContinued.reset();
    // Someone may still share the text; it must not reach a script that is
    // gone.
    if (mText)
        mText->SetScript(nullptr);
    mScenes.clear();
    mText.reset();
    mPeriodicInvoker.reset();
}

void OVScript::AddDefaultSceneColors()
{
    // The first entry is "no colour": a scene that was never given one.
    const std::array<DefaultSceneColor, 8> colors{{
        {&kOrvaneSceneColorNoneStr, OVColor(-1, -1, -1)},
        {&kOrvaneSceneColorRedStr, OVColor(65535, 0, 0)},
        {&kOrvaneSceneColorOrangeStr, OVColor(65535, 51400, 0)},
        {&kOrvaneSceneColorYellowStr, OVColor(65535, 65535, 0)},
        {&kOrvaneSceneColorGreenStr, OVColor(0, 65535, 0)},
        {&kOrvaneSceneColorBlueStr, OVColor(0, 0, 65535)},
        {&kOrvaneSceneColorPurpleStr, OVColor(65535, 0, 65535)},
        {&kOrvaneSceneColorGreyStr, OVColor(32896, 32896, 32896)},
    }};
    std::vector<OVNamedColor>& sceneColors = mText->GetTextData().mSceneColors;
    for (const DefaultSceneColor& entry : colors)
        sceneColors.emplace_back(entry.mColor, std::string(OVString(*entry.mName).GetCString()));
}

void OVScript::SetUndoObjectFactory(UndoObjectFactory factory)
{
    InstalledUndoObjectFactory() = std::move(factory);
}

bool OVScript::HasUndoObjectFactory()
{
    return static_cast<bool>(InstalledUndoObjectFactory());
}

std::unique_ptr<OVUndoObject> OVScript::CreateUndoObject(int commandId)
{
    if (const UndoObjectFactory& factory = InstalledUndoObjectFactory())
        if (std::unique_ptr<OVUndoObject> object = factory(commandId, *this))
            return object;
    if (mText)
        return mText->CreateUndoObject(commandId);
    return std::make_unique<OVNullUndoObject>();
}

void OVScript::UnomitSceneAt(std::int32_t offset)
{
    const int index = GetSceneIndexAt(offset);
    if (index < GetSceneCount())
        GetScene(index).Unomit();
}

OVElement* OVScript::GetElementAt(const OVTextPosition& position)
{
    // Elements are told apart by their paragraph sheet alone; whether it
    // holds over a range does not matter at a position, and finding that out
    // walks the paragraph, once per paragraph on every save.
    const OVStyleSheetID sheet(0, mText->GetParagraphSheetAt(OVRangeSpec(&position)), true);
    return mElementList.FindByStyleSheetID(sheet);
}

int OVScript::GetElementTypeAt(const OVTextPosition& position)
{
    const OVElement* element = GetElementAt(position);
    return element ? element->GetTypeCode() : 0;
}

bool OVScript::HasLockedPages() const
{
    return mText->GetTextData().mLockedPageMgr.HasLockedPages();
}

std::string OVScript::GetPreSceneLength() const
{
    if (mScenes.empty())
        return "0";
    const OVGenericRange<int> first = mScenes.front().GetRange();
    if (first.mStart > first.mEnd || first.mStart == 0)
        return "0";
    return GetPagesAndEighths(OVGenericRange<int>(0, first.mStart), mText.get());
}

void OVScript::WriteSceneInfo(OVOStream& stream)
{
    std::vector<OVString> lengths{OVString(GetPreSceneLength())};
    std::vector<OVString> pages;
    // One walk over the paragraphs for every scene's length: the one the
    // write's rebuild of the list made, when there is one.
    std::optional<OVSceneMeasures> ownWalk;
    const OVSceneMeasures* measures = mWriteWalk.get();
    if (measures == nullptr && !mScenes.empty())
        measures = &ownWalk.emplace(*mText);
    for (const OVScene& scene : mScenes) {
        lengths.emplace_back(measures->GetLength(scene));
        pages.emplace_back(scene.GetPage());
    }
    OVStreamObjectVector<OVString>(&lengths).Write(stream);
    stream.WriteString(OVString("PAGE"));
    OVStreamObjectVector<OVString>(&pages).Write(stream);
}

void OVScript::ReadSceneInfo(OVIStream& stream)
{
    // Lengths and page labels are always measured again from the text.
    std::vector<OVString> discarded;
    OVString page;
    OVStreamObjectVector<OVString>(&discarded).Read(stream);
    stream.ReadString(page);
    OVStreamObjectVector<OVString>(&discarded).Read(stream);
}
