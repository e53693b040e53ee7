#pragma once

#include "OVCorlanSendCommand.h"
#include "OVCorlanVersion.h"
#include "OVCorlanVersionList.h"

#include <string>

// Changes a version's draft name and comment ("set draft name and comment
// request"). Any answer but "no", an empty one too, is success: the open
// project is retitled when the edited version's draft is the one its title
// shows, the version list is asked for again and the project list taken.
class OVCorlanSetDraftNameAndCommentCommand : public OVCorlanSendCommand
{
public:
    OVCorlanSetDraftNameAndCommentCommand(const std::string& fileName,
                                          const OVCorlanVersion& version,
                                          const std::string& draftName, const std::string& comment);

    // Whether the draft of the edited version is the one the project's
    // current version goes by: it is the current version, or the current
    // version and every version between them have no draft name. The list
    // is in the server's order, the current version first.
    static bool NamesCurrentDraft(const OVCorlanVersionList& versions,
                                  const OVCorlanVersion& edited);

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;
    virtual void RetitleOpenProject();

private:
    std::string mFileName;
    OVCorlanVersion mVersion;
    std::string mDraftName;
    std::string mComment;
};
