#pragma once

class OVDragAndDropSingleton;

// Where a drag may be dropped. It decides from the drag state whether it
// accepts the drag and shows that to the user.
class OVDragDestination
{
public:
    // The cursor numbers that a drag over a destination asks for.
    static constexpr int kMoveCursor = 4;
    static constexpr int kCopyCursor = 5;
    static constexpr int kNotAllowedCursor = 6;

    OVDragDestination() = default;
    virtual ~OVDragDestination();

    OVDragDestination(const OVDragDestination&) = delete;
    OVDragDestination& operator=(const OVDragDestination&) = delete;

    // Left to each destination; the undroppable one does nothing.
    virtual void DestinationHook() = 0;
    virtual bool CanAccept(OVDragAndDropSingleton& drag) = 0;
    virtual void AcceptFeedback(OVDragAndDropSingleton& drag) = 0;
    virtual void RejectFeedback(OVDragAndDropSingleton& drag) = 0;
    virtual void TrackDrag(OVDragAndDropSingleton& drag) = 0;

    // One step of the drag over this destination: tracks it, then accepts
    // (copy or move, by the drag's copy test) or rejects it. Answers the
    // cursor number it gave the drag's cursor hook.
    int DragOver(OVDragAndDropSingleton& drag);
};
