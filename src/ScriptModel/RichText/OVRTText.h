#pragma once

#include "OVMultiPageText.h"
#include "OVParagraphDataMgr.h"
#include "OVTextParagraphRun.h"

#include <functional>
#include <memory>

class OVKeyEvent;

// The text of a rich-text document and of a script's title page: a paged
// text with fonts, paragraph formats, headers and footers, no elements, and
// its own paragraph data.
class OVRTText : public OVMultiPageText
{
public:
    using ParagraphDataMgr = OVParagraphDataMgr<OVTextParagraphRun>;

    OVRTText(OVUndoMgr* undoManager, OVTextListener* listener, const OVPaperType* paper);
    ~OVRTText() override;

    OVAbstractParagraphDataMgr* GetParagraphDataMgr() override;
    // The application's capitalize setting.
    bool IsAutoCapitalizing() override;
    // The printing preference "Print Colored Text".
    bool PrintsColoredText() override;
    // A read-only text takes every key but the arrows as input (so that it
    // can refuse it); otherwise only a letter typed without Command or
    // Option is.
    virtual bool IsCharacterInputKey(const OVKeyEvent& event) const;

    ParagraphDataMgr* GetRunMgr() const { return mParagraphData.get(); }

    // The application shell answers the capitalize setting, which it keeps;
    // without a source the text does not capitalize.
    static void SetCapitalizationSource(std::function<bool()> source);

private:
    std::shared_ptr<ParagraphDataMgr> mParagraphData;
};
