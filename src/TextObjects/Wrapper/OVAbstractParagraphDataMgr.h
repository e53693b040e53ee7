#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <vector>

class OVQuireText;
class OVStreamObject;

// The per-paragraph data a text keeps beside its engine document: runs
// that follow the paragraphs through edits.
class OVAbstractParagraphDataMgr
{
public:
    OVAbstractParagraphDataMgr() = default;
    virtual ~OVAbstractParagraphDataMgr();

    OVAbstractParagraphDataMgr(const OVAbstractParagraphDataMgr&) = delete;
    OVAbstractParagraphDataMgr& operator=(const OVAbstractParagraphDataMgr&) = delete;

    virtual void TextChanged(std::int32_t delta, std::int32_t position) = 0;
    // A full int: texts hold more than 32767 runs.
    virtual int GetRunIndex(std::int32_t position, bool byEnd) = 0;
    virtual void SetRunData(OVStreamObject* data, std::int32_t offset) = 0;
    virtual OVStreamObject* InsertRunAt(std::int32_t position) = 0;
    virtual OVStreamObject* FindRunAt(std::int32_t position) = 0;
    virtual std::vector<OVStreamObject*> GetRunsInRange(const OVGenericRange<int>& range) = 0;
    virtual OVStreamObject* GetRun(int index) = 0;

    OVQuireText* GetText() const { return mQuireText; }
    void SetText(OVQuireText* text) { mQuireText = text; }

private:
    OVQuireText* mQuireText = nullptr;
};
