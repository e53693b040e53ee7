/*
 * Ties the sheet's logic to one document and its paged text. Open builds the sheet, has it copy
 * the header and footer, and gives it to a window that owns it from then on. The document and the
 * text are held as plain pointers and must outlive the sheet.
 */
#include "OMHeaderSheet.h"

#include "OMHeaderSheetDialogController.h"
#include "OVDocumentRangeSpec.h"
#include "OVMultiPageText.h"
#include "OVPrintAreaInfo.h"
#include "OVPrintFactory.h"
#include "OVQuireDocument.h"

#include <memory>

namespace {

// Where the copies are wrapped: the paper of the current print settings.
OVGenericRect<int> HeaderCopyRect(OVMultiPageText& text)
{
    if (OVPrintFactory::Instance())
        return OVPrintAreaInfo().GetPaperRect();
    return text.GetPageBounds();
}

} // namespace

OMHeaderSheetDialogController* OMHeaderSheet::Open(QWidget* window, OVQuireDocument* document,
                                                   OVMultiPageText* text, bool titlePageMode)
{
    if (!document || !text)
        return nullptr;
    auto sheet = std::make_unique<OMHeaderSheet>(document, text, titlePageMode);
    // The copies must exist before the controller is built, because its constructor hands them to
    // the two panes.
    sheet->MakeCopies(HeaderCopyRect(*text));
    auto* controller = new OMHeaderSheetDialogController(std::move(sheet), window);
    controller->setAttribute(Qt::WA_DeleteOnClose);
    controller->setWindowModality(Qt::WindowModal);
    controller->show();
    controller->FocusHeader();
    return controller;
}

OMHeaderSheet::OMHeaderSheet(OVQuireDocument* document, OVMultiPageText* text, bool titlePageMode)
    : mDocument(document), mText(text), mTitlePageMode(titlePageMode)
{}

OMHeaderSheet::~OMHeaderSheet() = default;

OVHeaderMgr* OMHeaderSheet::GetHeaderMgr()
{
    return mText ? &mText->GetHeaderMgr() : nullptr;
}

// ApplyTexts calls this once the copies are back in the manager; either pointer may be null.
void OMHeaderSheet::ApplyToDocument()
{
    if (mText) {
        mText->InvalidateRange(OVDocumentRangeSpec());
        mText->Invalidate();
    }
    if (mDocument)
        mDocument->SetDirty(true);
}
