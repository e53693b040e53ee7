#include "OVXMLTextParagraphNodeWriter.h"

#include "OVAbstractParagraphDataMgr.h"
#include "OVAbstractParagraphRun.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVXMLTabStopsNodeWriter.h"

#include <vector>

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

void OVXMLTextParagraphNodeWriter::WriteChildren()
{
    OVXMLParagraphNodeWriter::WriteChildren();
    const std::vector<OVTabstop> tabs = mText->GetTabstops(OVRangeSpec(GetRange()));
    if (!tabs.empty())
        OVXMLTabStopsNodeWriter(&GetXML(), &tabs).Write();
}
