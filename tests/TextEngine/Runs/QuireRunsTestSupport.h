#pragma once

#include "QuireEngineTestSupport.h"
#include "QuireRecords.h"
#include "QuireRuns.h"

#include <vector>

// The procedure a change of styles runs: adds the requested style and counts
// the runs whose index it changes.
inline std::uint16_t QuireApplyRequestedStyle(quire_change_info* change, quire_run run)
{
    StLockedDocument d(change->document);
    quire_style_info style = *change->style;
    const std::uint16_t index = quire_add_style(d.Get(), nullptr, 0, &style);
    if (index != run.index)
        ++change->change_count;
    return index;
}

// A document with text whose blocks a test sets, and styles put on it as a
// caller of the engine would: change the runs, then finish the change.
class QuireRunsFixture : public QuireEngineFixture
{
protected:
    QuireRunsFixture() { mDocument = quire_new_default_document(&mGlobals); }
    ~QuireRunsFixture() override
    {
        if (mDocument)
            quire_dispose_document(mDocument);
    }

    quire_style_info Style(int attribute) const
    {
        quire_style_info style = mGlobals.default_style;
        if (attribute >= 0)
            style.styles[attribute] = 1;
        return style;
    }

    // Answers the change count.
    std::int32_t Apply(int attribute, std::int32_t start, std::int32_t end)
    {
        quire_style_info style = Style(attribute);
        quire_change_info change{};
        change.document = mDocument;
        change.style = &style;
        change.lowest_start = start;
        change.highest_end = end;
        {
            StLockedDocument d(mDocument);
            quire_change_runs(d->style_runs, &change, QuireApplyRequestedStyle, start, end);
        }
        quire_finish_run_change(mDocument, &change, nullptr, false, 0);
        return change.change_count;
    }

    std::vector<quire_run> StyleRuns() const
    {
        return Runs(StLockedDocument(mDocument)->style_runs);
    }

    std::vector<std::int32_t> UseCounts() const
    {
        StLockedDocument d(mDocument);
        const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        std::vector<std::int32_t> counts;
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
            counts.push_back(styles[i].used_ctr);
        return counts;
    }

    // Sets the style runs and counts their uses as the runs say.
    void SetStyleRuns(const std::vector<quire_run>& runs)
    {
        StLockedDocument d(mDocument);
        quire_set_memory_count(d->style_runs, static_cast<std::int32_t>(runs.size()));
        auto* first = reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs));
        auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
            styles[i].used_ctr = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            first[i] = runs[i];
            styles[runs[i].index].used_ctr += 1;
        }
    }

    // Adds a style record and answers its index.
    std::uint16_t AddStyle(int attribute)
    {
        StLockedDocument d(mDocument);
        quire_style_info style = Style(attribute);
        return quire_add_style(d.Get(), nullptr, 0, &style);
    }

    quire_document_ref mDocument = nullptr;
};
