/*
 * Takes a comparison of two project versions from download to result window. Start puts the new
 * comparison into a static set that owns it, then launches two download commands whose callbacks
 * hold only weak pointers. Whichever text comes second leads to Finish, which runs Compare and
 * then the completion that takes the comparison out of the set. A failed download takes it out
 * earlier, so a callback that comes after the last owner is gone does nothing.
 */
#include "OVCorlanCompareVersions.h"

#include "OVCorlanCompareVersionDownload.h"
#include "OVCorlanHandoffs.h"
#include "OVDialogFactory.h"
#include "OVNullPlatformDocument.h"
#include "OVPlatformDocument.h"
#include "OVSPDocument.h"
#include "OVString.h"
#include "OVWindow.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLStringKey.h"

#include <set>
#include <utility>

namespace {

// The comparisons started and not yet done: their only owner, so that a
// failed download frees its comparison at once.
std::set<std::shared_ptr<OVCorlanCompareVersions>>& Waiting()
{
    static std::set<std::shared_ptr<OVCorlanCompareVersions>> waiting;
    return waiting;
}

// The completion given by Start. It needs a comparison owned by a shared_ptr, since
// shared_from_this throws std::bad_weak_ptr for any other.
void DeleteCorlanCompareVersions(OVCorlanCompareVersions& comparison)
{
    Waiting().erase(comparison.shared_from_this());
}

void TellCannotCompare()
{
    OVDialogFactory::ShowMessageBox(OVString(OVXMLStringKey("kCorlanVersionsNotCompared")).mString,
                                    OVString(OVXMLStringKey("kCorlanVersionNotADocument")).mString,
                                    OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
}

} // namespace

OVCorlanCompareVersions::OVCorlanCompareVersions(const std::string& fileName,
                                                 const OVCorlanVersion& first,
                                                 const OVCorlanVersion& second,
                                                 Completion completion)
    : mFileName(fileName), mFirstVersion(first), mSecondVersion(second),
      mCompletion(std::move(completion))
{}

OVCorlanCompareVersions::~OVCorlanCompareVersions() = default;

void OVCorlanCompareVersions::Start(const std::string& fileName, const OVCorlanVersion& first,
                                    const OVCorlanVersion& second)
{
    auto comparison = std::make_shared<OVCorlanCompareVersions>(fileName, first, second,
                                                                DeleteCorlanCompareVersions);
    // Inserted before the downloads run: a failure reported during StartDownloads erases the
    // comparison, and an insertion after that would leave it in the set for good. The local
    // pointer keeps the object alive until Start returns even then.
    Waiting().insert(comparison);
    comparison->StartDownloads();
}

std::size_t OVCorlanCompareVersions::CountWaiting()
{
    // Also counts a comparison whose Compare is still running, as it leaves the set only in the
    // completion afterwards.
    return Waiting().size();
}

void OVCorlanCompareVersions::StartDownloads()
{
    // The downloads may outlive this object: they hold it weakly.
    const std::weak_ptr<OVCorlanCompareVersions> self = weak_from_this();
    auto failed = [self](bool unreadable) {
        if (auto comparison = self.lock())
            comparison->DownloadFailed(unreadable);
    };
    (new OVCorlanCompareVersionDownload(
         mFileName, mFirstVersion,
         [self](const std::string& text) {
             if (auto comparison = self.lock())
                 comparison->SetFirstText(text);
         },
         failed))
        ->Execute();
    (new OVCorlanCompareVersionDownload(
         mFileName, mSecondVersion,
         [self](const std::string& text) {
             if (auto comparison = self.lock())
                 comparison->SetSecondText(text);
         },
         failed))
        ->Execute();
}

void OVCorlanCompareVersions::SetFirstText(const std::string& text)
{
    mFirstText = text;
    mFirstReceived = true;
    // The flags, not the texts, tell what has arrived, so an empty text would count as received
    // too. The first call finds the other flag false and only stores its text.
    if (mSecondReceived)
        Finish();
}

void OVCorlanCompareVersions::SetSecondText(const std::string& text)
{
    mSecondText = text;
    mSecondReceived = true;
    if (mFirstReceived)
        Finish();
}

std::string OVCorlanCompareVersions::GetResultTitle() const
{
    return mFileName + " version comparison";
}

void OVCorlanCompareVersions::Finish()
{
    // Kept alive through the completion, which drops the last owner.
    const auto keep = weak_from_this().lock();
    // The result is not consulted: the completion must run after a failed comparison as well, or
    // the set would keep it.
    Compare();
    if (mCompletion)
        mCompletion(*this);
}

void OVCorlanCompareVersions::DownloadFailed(bool unreadable)
{
    // Holds the object through the erase below, which may drop its last owner. Erasing a pointer
    // the set no longer has removes nothing, so a second failure does no harm here.
    const auto keep = weak_from_this().lock();
    if (unreadable)
        TellCannotCompare();
    Waiting().erase(keep);
}

bool OVCorlanCompareVersions::Compare()
{
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    const auto& open = OVCorlanHandoffs::Get().mOpenDocumentFromXML;
    const auto& compare = OVCorlanHandoffs::Get().mCompareScripts;
    // Reading, comparing and opening each depend on one of these, so all three are checked before
    // either text is parsed.
    if (!road || !open || !compare)
        return false;
    const std::unique_ptr<OVXMLDocumentRoad::XMLDocument> firstXML = road->OpenString(mFirstText);
    const std::unique_ptr<OVXMLDocumentRoad::XMLDocument> secondXML = road->OpenString(mSecondText);
    if (!firstXML || !secondXML) {
        TellCannotCompare();
        return false;
    }
    // Outside the block, so that the text outlives the three documents, which are gone before the
    // result is opened.
    std::string resultXML;
    {
        // Declared first, gone last: each document is done with its
        // platform half before that goes.
        OVNullPlatformDocument firstPlatform;
        OVNullPlatformDocument secondPlatform;
        OVNullPlatformDocument resultPlatform;
        OVSPDocument first(&firstPlatform);
        OVSPDocument second(&secondPlatform);
        OVSPDocument result(&resultPlatform);
        try {
            first.ReadXML(*firstXML, std::string());
            second.ReadXML(*secondXML, std::string());
            if (!first.GetScript() || !second.GetScript() || !result.GetSPText())
                return false;
            // The result opens whether or not the comparison found anything.
            compare(*first.GetScript(), *second.GetScript(), *result.GetSPText());
            resultXML = road->WriteToString(result);
        } catch (...) {
            // Catches everything, because an exception that left Compare would skip the completion
            // in Finish and leave the comparison in the set.
            TellCannotCompare();
            return false;
        }
    }
    OVPlatformDocument* opened = open(resultXML);
    if (!opened)
        return false;
    // Titled before it is shown, so the window appears with its name in place; a document without
    // a window is left as it is.
    opened->SetTitle(GetResultTitle());
    if (OVWindow* window = opened->GetWindow())
        window->Show();
    return true;
}
