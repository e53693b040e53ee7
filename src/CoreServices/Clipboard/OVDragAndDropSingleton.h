#pragma once

#include "OVAbstractSingleton.h"
#include "OVGenericPoint.h"

#include <string>

class OVDragSource;

// The state of the one drag that can run in the process: its source (the
// null source while idle), the point where it started and the latest point
// it reached. The data itself travels on the drag pasteboard.
class OVDragAndDropSingleton : public OVAbstractSingleton<OVDragAndDropSingleton>
{
public:
    // How far, in points, the mouse may move from the start before the drag
    // counts as a drag.
    static constexpr int kSlop = 3;

    OVDragAndDropSingleton();
    ~OVDragAndDropSingleton() override;

    OVDragAndDropSingleton(const OVDragAndDropSingleton&) = delete;
    OVDragAndDropSingleton& operator=(const OVDragAndDropSingleton&) = delete;

    // Stores the source and the start point and forgets the latest point.
    virtual void BeginDrag(OVDragSource& source, const OVGenericPoint<int>& start);
    virtual void SetSource(OVDragSource& source);
    virtual bool IsDragging() const;
    // Whether a drop copies rather than moves; never in the base.
    virtual bool IsCopyDrag() const;
    // Back to idle.
    virtual void EndDrag();
    // Exact comparison with the source's flavour names.
    virtual bool SourceHasFlavor(const std::string& flavor) const;
    // Told the cursor number a drag over a destination asks for; the base
    // changes nothing.
    virtual void SetDragCursor(int cursor);

    OVDragSource& GetSource() const { return *mSource; }
    const OVGenericPoint<int>& GetStartPoint() const { return mStart; }
    // (0, 0) while unset.
    const OVGenericPoint<int>& GetLatestPoint() const { return mLatest; }
    // Stores the point only while the latest point is unset, so the first
    // point reached stays.
    void SetLatestPointIfUnset(const OVGenericPoint<int>& point);
    // Whether the point lies outside the slop square around the start: x
    // below start x - 3 or at or above start x + 3, or the same for y.
    bool IsOutsideSlop(const OVGenericPoint<int>& point) const;
    bool HasLeftSlop() const;

private:
    OVDragSource* mSource;
    OVGenericPoint<int> mStart;
    OVGenericPoint<int> mLatest;
};
