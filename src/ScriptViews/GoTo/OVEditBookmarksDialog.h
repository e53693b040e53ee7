#pragma once

#include "OVParDataFinder.h"

#include <string>
#include <vector>

class OVTextDisplay;

// The Edit Bookmarks dialog of a display's script: a working list of the
// script's bookmarks in paragraph order, renamed and deleted by row, which
// reaches the script only through Apply. Rows out of range are ignored.
class OVEditBookmarksDialog
{
public:
    // Collects the bookmarks of the display's script text; none without a
    // display or a script text.
    explicit OVEditBookmarksDialog(OVTextDisplay* display = nullptr);
    virtual ~OVEditBookmarksDialog();

    OVEditBookmarksDialog(const OVEditBookmarksDialog&) = delete;
    OVEditBookmarksDialog& operator=(const OVEditBookmarksDialog&) = delete;

    // Shows the dialog modally.
    virtual void Run() = 0;

    int GetCount() const;
    // Empty for a row out of range.
    std::string GetName(int index) const;
    void Rename(int index, const std::string& name);
    // The later rows move up.
    void Delete(int index);
    // Selects the row's paragraph in the display and scrolls to it.
    void GoTo(int index);
    // A name that two rows have; empty when each row's is its own.
    std::string FindRepeatedName() const;
    // Clears every bookmark of the script, then sets the listed ones with
    // their names. Answers whether the script's bookmarks changed.
    bool Apply();

    OVTextDisplay* GetDisplay() const { return mDisplay; }

private:
    bool IsRow(int index) const;

    OVParDataFinder mFinder;
    OVTextDisplay* mDisplay;
    // The script's bookmarks when the list was collected.
    std::vector<OVParDataObject> mCollected;
};
