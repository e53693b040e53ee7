/*
 * Sends a version's new draft name and comment and, on acceptance, brings the open window's title
 * and the lists up to date. NamesCurrentDraft decides from the version list already held whether
 * the title is affected: a current version without a draft name goes by the nearest named one, so
 * an edit matters only if no other name lies in between. Version numbers are kept as text and
 * compared as integers.
 */
#include "OVCorlanSetDraftNameAndCommentCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanStatus.h"
#include "OVDocument.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// A version number as a decimal integer; -1 for text holding none.
long VersionNumber(const std::string& text)
{
    // strtol reports overflow through errno, which it never clears itself, hence the reset.
    // Leading digits are enough: "12a" gives 12, while "abc", an empty text or a number out of
    // range gives -1.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE)
        return -1;
    return number;
}

} // namespace

OVCorlanSetDraftNameAndCommentCommand::OVCorlanSetDraftNameAndCommentCommand(
    const std::string& fileName, const OVCorlanVersion& version, const std::string& draftName,
    const std::string& comment)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanModifyingDraftNameAndComment)),
      mFileName(fileName), mVersion(version), mDraftName(draftName), mComment(comment)
{}

OVCorlanData OVCorlanSetDraftNameAndCommentCommand::CreateRequest()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    OVCorlanData request(manager.GetUserName(), manager.GetPassword(),
                         "set draft name and comment request", std::string());
    request.AddHeader("Filename", mFileName);
    request.AddHeader("FileVersion", mVersion.mVersion);
    request.AddHeader("VersionComment", mComment);
    request.AddHeader("DraftName", mDraftName);
    return request;
}

void OVCorlanSetDraftNameAndCommentCommand::HandleResponse()
{
    if (mResponse.GetAction() != "set draft name and comment response")
        return;
    if (mResponse.GetBody() == "no") {
        mCompleteText = CorlanStatusText(kCorlanFailedToModifyDraftNameAndComment);
        return;
    }
    mCompleteText = CorlanStatusText(kCorlanDraftNameAndCommentModified);
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    // Decided on the list as it stood before the edit.
    if (NamesCurrentDraft(manager.GetVersionList(), mVersion))
        RetitleOpenProject();
    manager.UpdateVersionList(mFileName);
    manager.SetProjectList(mResponse.GetHeader("ProjectList"));
}

bool OVCorlanSetDraftNameAndCommentCommand::NamesCurrentDraft(const OVCorlanVersionList& versions,
                                                              const OVCorlanVersion& edited)
{
    if (versions.mVersions.empty())
        return false;
    const OVCorlanVersion& current = versions.mVersions.front();
    if (edited == current)
        return true;
    // A current version with its own draft name goes by that name, so editing another version
    // leaves the title alone.
    if (!current.mDraftName.empty())
        return false;
    // Min and max let the edited version lie on either side of the current one. With 9 current and
    // unnamed and 6 edited, entries 7 and 8 are checked: a draft name on 7 gives false, none on
    // either gives true.
    const long low = std::min(VersionNumber(edited.mVersion), VersionNumber(current.mVersion));
    const long high = std::max(VersionNumber(edited.mVersion), VersionNumber(current.mVersion));
    // A number between that no entry carries has no draft name; looking at
    // the entries alone keeps a wide gap from costing a walk over it.
    return std::none_of(versions.mVersions.begin(), versions.mVersions.end(),
                        [&](const OVCorlanVersion& version) {
                            const long number = VersionNumber(version.mVersion);
                            return number > low && number < high && !version.mDraftName.empty();
                        });
}

void OVCorlanSetDraftNameAndCommentCommand::RetitleOpenProject()
{
    OVDocument* document = nullptr;
    if (OVCorlanMgr::FindOpenDocument(mFileName, &document) && document)
        OVCorlanMgr::RetitleDocument(*document, mDraftName);
}
