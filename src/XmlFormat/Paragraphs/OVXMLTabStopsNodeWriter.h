#pragma once

#include "OVTabstop.h"
#include "OVXMLNodeWriter.h"

#include <vector>

// Writes a paragraph's tab stops as "Tabstops", one "Tabstop" each in the
// given order: its position in inches and its kind.
class OVXMLTabStopsNodeWriter : public OVXMLNodeWriter
{
public:
    // The tab stops are borrowed.
    OVXMLTabStopsNodeWriter(OVXML* xml, const std::vector<OVTabstop>* tabs);
    ~OVXMLTabStopsNodeWriter() override;

    void Write() override;

private:
    const std::vector<OVTabstop>* mTabs;
};
