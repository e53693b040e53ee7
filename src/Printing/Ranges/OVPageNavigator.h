#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OVQuireText;

// Which pages of a text a print job sends, and the walk over them: one mark
// per page (selected or left out), filled from the page-range text the user
// typed, then narrowed by the print objects.
class OVPageNavigator
{
public:
    // All pages selected, then the range text read (an empty text keeps
    // them all), then the walk put on the first selected page. The text
    // answers page labels only while the range is read; it is not kept.
    OVPageNavigator(std::int32_t pageCount, bool backwards, const std::string& range,
                    OVQuireText* text);
    virtual ~OVPageNavigator();
    OVPageNavigator(const OVPageNavigator&) = default;
    OVPageNavigator& operator=(const OVPageNavigator&) = default;

    // The first selected page in walking order (the last one backwards).
    void GoToFirst();
    // Outside the pages there is no current page; with skip, a page left
    // out moves on to the next selected one.
    void GoTo(std::int32_t index, bool skip);
    // The next selected page in walking order; none past the end.
    void Next();
    bool HasCurrent() const { return mCurrent != -1; }
    std::int32_t GetCurrent() const { return mCurrent; }

    std::int32_t GetPageCount() const { return static_cast<std::int32_t>(mMarks.size()); }
    bool IsSelected(std::int32_t index) const;
    void Select(std::int32_t index);
    void Deselect(std::int32_t index);
    // Both ends included, in either order; indexes outside the pages are
    // left alone.
    void SelectRange(std::int32_t a, std::int32_t b);
    void DeselectRange(std::int32_t a, std::int32_t b);
    std::int32_t GetSelectedCount() const;

private:
    void ParseRange(const std::string& range, OVQuireText* text);
    void Mark(std::int32_t a, std::int32_t b, int value);

    // 0 selected, 1 left out.
    std::vector<int> mMarks;
    std::int32_t mCurrent;
    bool mBackwards;
};
