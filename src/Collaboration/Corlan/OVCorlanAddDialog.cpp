/*
 * Checks what the writer typed in the add sheet and starts the request. Prepare fills in the title
 * before the sheet shows; Add then tests the title's characters, next whether the file name is
 * taken, and only then hands the document, draft name and comment to a CorlanAddDocumentSend. Its
 * false answer means that the sheet stays open.
 */
#include "OVCorlanAddDialog.h"

#include "CorlanAddDocumentSend.h"
#include "OVDialogFactory.h"
#include "OVQuireDocument.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

namespace {

constexpr const char* kForbiddenTitleCharacters = "*:.\"<?>\\|/";
constexpr const char* kProjectExtension = ".ovx";

} // namespace

OVCorlanAddDialog::OVCorlanAddDialog(OVQuireDocument& document) : mDocument(document) {}

OVCorlanAddDialog::~OVCorlanAddDialog() = default;

void OVCorlanAddDialog::Prepare()
{
    SetTitle(CorlanAddDocumentSend::ProjectName(mDocument.GetFileName()));
    FocusTitle();
}

bool OVCorlanAddDialog::Add()
{
    const std::string title = GetTitle();
    if (IsTitleInvalid(title)) {
        OVDialogFactory::ShowMessageBox(
            OVString(OVXMLStringKey("kCorlanInvalidProjectTitle")).mString,
            OVString(OVXMLStringKey("kCorlanInvalidTitleCharacters")).mString,
            OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
        FocusTitle();
        return false;
    }
    const std::string fileName = title + kProjectExtension;
    // Asked before sending: the server would otherwise keep a project the
    // writer is told was not added.
    if (CorlanAddDocumentSend::IsNameTaken(fileName)) {
        CorlanAddDocumentSend::TellFileExists();
        FocusTitle();
        return false;
    }
    (new CorlanAddDocumentSend(&mDocument, fileName, GetDraftName(), GetComment()))->Execute();
    return true;
}

// The "." is refused too, so a title cannot bring its own extension: "Play.ovx" is invalid, while
// "Play" passes and becomes "Play.ovx" in Add.
bool OVCorlanAddDialog::IsTitleInvalid(const std::string& title)
{
    return title.empty() || title.find_first_of(kForbiddenTitleCharacters) != std::string::npos;
}
