#include "OVXMLTextParagraphNodeWriter.h"

#include "OVAbstractParagraphDataMgr.h"
#include "OVAbstractParagraphRun.h"
#include "OVQuireText.h"

OVXMLTextParagraphNodeWriter::OVXMLTextParagraphNodeWriter(OVQuireText* text,
                                                           const OVGenericRange<int>& range,
                                                           OVXML* xml)
    : OVXMLParagraphNodeWriter(xml, range), mText(text)
{}

OVXMLTextParagraphNodeWriter::~OVXMLTextParagraphNodeWriter() = default;

OVAbstractParagraphRun* OVXMLTextParagraphNodeWriter::GetParagraphRun() const
{
    OVAbstractParagraphDataMgr* manager = mText->GetParagraphDataMgr();
    if (!manager)
        return nullptr;
    OVAbstractParagraphRun* run = manager->FindRunAt(GetRange().mStart);
    if (run && run->GetRange().mStart != GetRange().mStart)
        return nullptr;
    return run;
}
