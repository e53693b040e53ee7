/*
 * Downloads one version of a project and hands its text to the received function once it has
 * proved readable. OnDownloaded records the outcome in mDelivered and mUnreadable, and DidComplete
 * reads them to decide whether to call the failed function.
 */
#include "OVCorlanCompareVersionDownload.h"

#include "OVCorlanStatus.h"
#include "OVXMLDocumentRoad.h"

#include <utility>

OVCorlanCompareVersionDownload::OVCorlanCompareVersionDownload(const std::string& fileName,
                                                               const OVCorlanVersion& version,
                                                               TextFunction received,
                                                               FailureFunction failed)
    : OVCorlanDownloadVersionCommand(CorlanStatusText(kCorlanDownloadingProject), fileName,
                                     version),
      mReceived(std::move(received)), mFailed(std::move(failed))
{}

std::string OVCorlanCompareVersionDownload::GetFailureText()
{
    return CorlanStatusText(kCorlanErrorDownloadingProject);
}

void OVCorlanCompareVersionDownload::OnDownloaded(const std::string& body)
{
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    // Opened only as a test, since the receiver gets the raw body. A missing road counts as
    // unreadable too.
    if (!road || !road->OpenString(body)) {
        mUnreadable = true;
        mCompleteText = GetFailureText();
        return;
    }
    mDelivered = true;
    mCompleteText = CorlanStatusText(kCorlanProjectDownloaded);
    if (mReceived)
        mReceived(body);
}

void OVCorlanCompareVersionDownload::DidComplete()
{
    // After this download's own completion was posted, so that the
    // window's status follows the order of events.
    if (!mDelivered && mFailed)
        mFailed(mUnreadable);
}
