#pragma once

#include "OVHeaderDialog.h"

class OMHeaderSheetDialogController;
class OVMultiPageText;
class OVQuireDocument;
class QWidget;

// The Header and Footer sheet on Qt over one paged text: the document's
// main text, or in title-page mode a script's title page, which offers only
// the Page, Date and File Name fields and hides the start page.
class OMHeaderSheet : public OVHeaderDialog
{
public:
    // Opens the sheet window-modally on the window for the text of the
    // document; it deletes itself when closed. Null, and nothing shown,
    // without a document or a text.
    static OMHeaderSheetDialogController* Open(QWidget* window, OVQuireDocument* document,
                                               OVMultiPageText* text, bool titlePageMode);

    OMHeaderSheet(OVQuireDocument* document, OVMultiPageText* text, bool titlePageMode);
    ~OMHeaderSheet() override;

    OVHeaderMgr* GetHeaderMgr() override;
    // The whole text laid out and drawn again, the document changed.
    void ApplyToDocument() override;

    bool IsTitlePageMode() const { return mTitlePageMode; }
    OVMultiPageText* GetText() const { return mText; }

private:
    OVQuireDocument* mDocument;
    OVMultiPageText* mText;
    bool mTitlePageMode;
};
