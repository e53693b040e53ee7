#pragma once

#include "OVPageNavigator.h"
#include "OVPrintObject.h"

class OVQuireText;

// One print job of a text document: the pages of the range text, in order,
// drawn as page view shows them.
class OVPrintQuireObject : public OVPrintObject
{
public:
    OVPrintQuireObject(const OVPrintContext& context, const std::string& jobName, OVQuireText* text,
                       const std::string& range);
    ~OVPrintQuireObject() override;

protected:
    bool PrintPage(std::int32_t pageIndex) override;
    std::string GetDocumentName() override;
    std::int32_t GetPageCount() override;

private:
    OVQuireText* mText;
    OVPageNavigator mNavigator;
};
