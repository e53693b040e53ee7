#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVObserver.h"
#include "OVRulerEnvironment.h"
#include "OVTabstop.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class OVGraphics;
class OVMarginMarkers;
class OVMouseEvent;
class OVMouseListener;
class OVRulerClient;
class OVRulerObject;
class OVRulerTab;
class OVRulerTabWell;
class OVUndoable;

// The ruler over a text: the selection's indents as three markers, its tab
// stops, and (with tabs enabled) the well new tabs are pulled from. Places
// are inches from the left edge of the client's text rectangle; pixels are
// the ruler's own, with 0 at that edge. The platform half says where the
// ruler stands and draws it.
class OVRuler : public OVObserver
{
public:
    // More stored tab stops than this and the well gives no new tab.
    static constexpr std::size_t kMaxTabStops = 30;
    // Drags land on sixteenths of an inch.
    static constexpr double kSnapStep = 0.0625;
    // Nothing is placed closer than this to either end of the text width.
    static constexpr double kEndZone = 0.5;

    OVRuler();
    ~OVRuler() override;
    OVRuler(const OVRuler&) = delete;
    OVRuler& operator=(const OVRuler&) = delete;

    // Follows the client while the ruler shows.
    void Notify(const OVNotification& notification) override;
    // Binds the ruler to a text (or to none): new markers, a new well when
    // tabs are enabled, the paragraph read, and the client's notifications
    // observed.
    virtual void SetClient(OVRulerClient* client, bool tabsEnabled);
    virtual bool IsVisible() const = 0;
    // A double click reports what it hit and starts nothing; a press on an
    // object answers the listener that follows its drag; a press in the
    // lower half of the marker area pulls a new tab from the well.
    virtual OVMouseListener* GetListenerForMouseDown(const OVMouseEvent& event);
    // The view pixel that stands for 0 inches.
    virtual OVGenericPoint<int> GetOrigin() = 0;
    // The ruler's rect in view pixels.
    virtual OVGenericRect<int> GetRulerRect() = 0;
    virtual void InvalidateRect(const OVGenericRect<int>& rect);
    virtual void Redraw() = 0;
    // A ruler pixel as the client's view has it.
    virtual int ToClientX(int x) = 0;
    virtual void DrawBackground(OVGraphics& graphics);

    // Reads the selection's indents and tab stops again.
    void Update();
    // The scale: what depends only on the geometry (the marker area, the
    // end zones, the marks and their numbers), and what depends on the
    // paragraph (the default tab marks past the last tab), which draws over
    // it.
    void DrawFixedScale(OVGraphics& graphics);
    void DrawDefaultTabMarks(OVGraphics& graphics);
    // How many times DrawFixedScale has drawn, for tests that count work.
    static std::int64_t FixedScalesDrawn();

    OVRulerClient* GetClient() const { return mClient; }
    bool AreTabsEnabled() const { return mTabsEnabled; }
    OVMarginMarkers* GetMarkers() const { return mMarkers.get(); }
    OVRulerTabWell* GetTabWell() const { return mTabWell.get(); }
    const std::vector<std::unique_ptr<OVRulerTab>>& GetTabs() const { return mTabs; }
    const std::vector<OVRulerObject*>& GetObjects() const { return mObjects; }
    const std::vector<OVTabstop>& GetTabStops() const { return mTabStops; }

    // ---- Geometry, in ruler pixels ----

    // The client's zoom at 72 pixels an inch; 72 without a client.
    double GetPixelsPerInch() const;
    int InchesToPixels(double inches) const;
    // The client's text width in pixels; 0 without a client.
    int GetTextWidth() const;
    // Where markers and tabs stand: the text width less the left half inch,
    // 5 pixels below the ruler's top and 6 above its bottom. Empty without a
    // client.
    OVGenericRect<int> GetMarkerArea();
    // A pixel as the sixteenth of an inch nearest below or above it.
    double Snap(int x) const;
    // Kept half an inch inside both ends of the text width; the lower bound
    // wins when the text is narrower than an inch.
    double ClampToUsable(double inches) const;

    // ---- For the draggers ----

    // Shows the client's guide at a place; nothing for an unplaced one.
    void ShowGuideAt(double inches);
    void HideGuide();
    // Redraws the row the markers and tabs stand on.
    void InvalidateMarkerRow();
    // The client's undo history, where a drag records its step.
    OVUndoable* GetUndoable() const;
    // While held, the client's notifications wait: a drag that changes the
    // text must not see the objects it moves rebuilt under it.
    void HoldUpdates();
    void ReleaseUpdates();
    bool HasTab(const OVRulerTab* tab) const;

    // Every object adds itself when made and leaves when destroyed.
    void AddObject(OVRulerObject* object);
    void RemoveObject(OVRulerObject* object);

private:
    void StopObserving();
    void RebuildTabs(const std::vector<OVTabstop>& stops);

    OVRulerClient* mClient = nullptr;
    std::vector<OVRulerObject*> mObjects;
    OVRulerEnvironment mEnvironment;
    std::unique_ptr<OVMarginMarkers> mMarkers;
    std::unique_ptr<OVRulerTabWell> mTabWell;
    std::vector<std::unique_ptr<OVRulerTab>> mTabs;
    std::vector<OVTabstop> mTabStops;
    bool mTabsEnabled = true;
    int mHeldUpdates = 0;
    bool mUpdatePending = false;
    // What the ruler showed at its last update: an update that finds it
    // unchanged (a key typed in the same paragraph) draws nothing.
    struct Shown
    {
        std::int32_t mLeftIndent = 0;
        std::int32_t mRightIndent = 0;
        std::int32_t mFirstIndent = 0;
        OVGenericPoint<int> mOrigin;
        OVGenericRect<int> mRect;
        std::int32_t mScale = 0;
        bool mActive = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> mShown;
};
