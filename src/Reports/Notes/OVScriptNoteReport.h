#pragma once

#include "OVReportImp.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OVScriptNote;
class OVScriptNoteReportPrefs;

// The script notes of the script, one block a step: name and type, scene
// and page, the two dates and the note's text, leaving out the note types
// and the fields the preferences exclude. In the script's order or sorted
// by one of six keys.
class OVScriptNoteReport : public OVReportImp
{
public:
    using NoteLess = std::function<bool(const OVScriptNote&, const OVScriptNote&)>;

    OVScriptNoteReport(const std::string& documentName, OVSPText* source, OVQuireText* reportText,
                       OVReportPrefs* prefs);
    ~OVScriptNoteReport() override;

    // The position counts the notes written.
    bool DoIncrementalAction(int& position) override;
    // The source text's length.
    int GetWorkCount() override;
    std::string GetReportName() const override;
    std::string GetProgressCaption() const override;
    std::string GetTitleSuffix() const override;

    // The notes in the order they are written, once the first step ran.
    const std::vector<std::shared_ptr<OVScriptNote>>& GetNotes() const { return mNotes; }

    // The key of a sort text; empty for "Script Order" and texts of no key,
    // which both keep the script's order.
    static NoteLess GetNoteLess(const std::string& sort);
    // Numbers first (the leading decimal number, -1 without one), then the
    // texts byte by byte.
    static bool NumberTextLess(const std::string& a, const std::string& b);
    // Inserts the item by halving the range between lo and hi; items with
    // equal keys land where the halving puts them.
    template <class T, class Less>
    static void InsertByHalving(std::vector<T>& list, const T& item, const Less& less);

private:
    const OVScriptNoteReportPrefs* GetNotePrefs() const;
    void CollectNotes();
    bool IsFieldShown(int code) const;
    void WriteNote(const OVScriptNote& note);

    std::vector<std::shared_ptr<OVScriptNote>> mNotes;
};

template <class T, class Less>
void OVScriptNoteReport::InsertByHalving(std::vector<T>& list, const T& item, const Less& less)
{
    long lo = 0;
    long hi = static_cast<long>(list.size());
    for (;;) {
        const long end = static_cast<long>(list.size());
        if (end == 0) {
            list.insert(list.begin() + lo, item);
            return;
        }
        const long d = hi - lo;
        const long m = lo + d / 2;
        if (m != end && m != 0 && less(item, list[static_cast<std::size_t>(m)]) && d > 0) {
            hi = m - 1;
            continue;
        }
        if (m != end && less(list[static_cast<std::size_t>(m)], item) && d > 0) {
            lo = m + 1;
            continue;
        }
        const bool after = d == 0 && m != end && less(list[static_cast<std::size_t>(m)], item);
        list.insert(list.begin() + std::min(end, m + (after ? 1 : 0)), item);
        return;
    }
}
