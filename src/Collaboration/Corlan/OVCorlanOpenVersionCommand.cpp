/*
 * Opens a downloaded version in a window of its own through the application's installed handoff.
 * The body has to read as a document first; then the window is opened, titled and shown, and the
 * completion text records the outcome. Start is the way in, and the base class makes the request
 * and sorts the answer before OnDownloaded runs.
 */
#include "OVCorlanOpenVersionCommand.h"

#include "OVCorlanHandoffs.h"
#include "OVCorlanStatus.h"
#include "OVDialogFactory.h"
#include "OVPlatformDocument.h"
#include "OVString.h"
#include "OVWindow.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLStringKey.h"

#include <memory>

namespace {

// The parsed result is only tested for null; the handoff is given the text again, not this result.
bool ReadsAsDocument(const std::string& body)
{
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    return road && road->OpenString(body) != nullptr;
}

} // namespace

OVCorlanOpenVersionCommand::OVCorlanOpenVersionCommand(const std::string& fileName,
                                                       const OVCorlanVersion& version)
    : OVCorlanDownloadVersionCommand(CorlanStatusText(kCorlanOpeningVersion), fileName, version)
{}

void OVCorlanOpenVersionCommand::Start(const std::string& fileName, const OVCorlanVersion& version)
{
    (new OVCorlanOpenVersionCommand(fileName, version))->Execute();
}

std::string OVCorlanOpenVersionCommand::VersionTitle(const std::string& fileName,
                                                     const OVCorlanVersion& version)
{
    // "Pilot.ovx", version "3" and draft "Blue" give "Pilot.ovx v.#3 Blue (Read Only)"; without a
    // draft, "Blue" and the space before it go.
    std::string title = fileName + " v.#" + version.mVersion;
    if (!version.mDraftName.empty())
        title += " " + version.mDraftName;
    return title + " (Read Only)";
}

std::string OVCorlanOpenVersionCommand::GetFailureText()
{
    return CorlanStatusText(kCorlanErrorOpeningVersion);
}

void OVCorlanOpenVersionCommand::OnDownloaded(const std::string& body)
{
    if (!OpenVersion(body)) {
        // Both outcomes set the completion text here, since the base class leaves it alone once it
        // has a body.
        mCompleteText = GetFailureText();
        OVDialogFactory::ShowMessageBox(
            OVString(OVXMLStringKey("kCorlanVersionNotOpened")).mString,
            OVString(OVXMLStringKey("kCorlanVersionNotADocument")).mString,
            OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
        return;
    }
    mCompleteText = CorlanStatusText(kCorlanVersionOpened);
}

bool OVCorlanOpenVersionCommand::OpenVersion(const std::string& body)
{
    // Checked before any window opens: a server's bytes are not trusted.
    const auto& open = OVCorlanHandoffs::Get().mOpenDocumentFromXML;
    if (!open || !ReadsAsDocument(body))
        return false;
    OVPlatformDocument* document = open(body);
    if (!document)
        return false;
    document->SetTitle(VersionTitle(mFileName, mVersion));
    // A document without a window still counts as opened.
    if (OVWindow* window = document->GetWindow())
        window->Show();
    return true;
}
