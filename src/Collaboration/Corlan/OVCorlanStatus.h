#pragma once

#include <array>
#include <string>

// The names of the online project client's notifications and the status
// texts its commands send them with, in one table. The first two and the
// last two are notification names; the others are the values of "Corlan
// Command Sent" and "Corlan Command Complete", which the windows compare.
enum OVCorlanStatus
{
    kCorlanCommandSent,
    kCorlanCommandComplete,
    kCorlanCouldNotConnect,
    kCorlanConnectionError,
    kCorlanAddingProject,
    kCorlanProjectAdded,
    kCorlanErrorAddingProject,
    kCorlanDeletingProject,
    kCorlanProjectDeleted,
    kCorlanErrorDeletingProject,
    kCorlanCouldNotDeleteLocalFile,
    kCorlanDownloadingProject,
    kCorlanProjectDownloaded,
    kCorlanErrorDownloadingProject,
    kCorlanSavingProject,
    kCorlanProjectSaved,
    kCorlanCouldNotSaveProject,
    kCorlanProjectSavedLocally,
    kCorlanUpdatingVersionList,
    kCorlanVersionListUpdated,
    kCorlanSigningIn,
    kCorlanSignedIn,
    kCorlanInvalidUserOrPassword,
    kCorlanSignedOut,
    kCorlanOpeningVersion,
    kCorlanVersionOpened,
    kCorlanErrorOpeningVersion,
    kCorlanSettingCurrentDraft,
    kCorlanCurrentDraftSet,
    kCorlanErrorSettingCurrentDraft,
    kCorlanVersionOutOfDate,
    kCorlanVersionNotOutOfDate,
    kCorlanModifyingDraftNameAndComment,
    kCorlanDraftNameAndCommentModified,
    kCorlanFailedToModifyDraftNameAndComment,
    kCorlanProjectListUpdated,
    kCorlanSignedOutNotification,
    kCorlanStatusCount
};

extern const std::array<const char*, kCorlanStatusCount> kCorlanStatusTexts;

inline std::string CorlanStatusText(OVCorlanStatus status)
{
    return kCorlanStatusTexts[status];
}
