/*
 * Keeps a ruler in step with the selected paragraph of its client and hands mouse presses to the
 * object under them. SetClient builds the well and markers and subscribes to the client; each
 * notification then leads to Update, which compares the paragraph with what was last shown and
 * moves or rebuilds objects only on a difference. Objects enlist themselves in mObjects, whose
 * order decides which one a press finds first. Indents and stops arrive in points, are held as
 * inches, and become pixels through the client's scale. The draggers hold updates back while they
 * change the text.
 */
#include "OVRuler.h"

#include "OVBrush.h"
#include "OVColor.h"
#include "OVFontMetrics.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVMarginMarkerDragger.h"
#include "OVMarginMarkers.h"
#include "OVMouseEvent.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVParagraphDesc.h"
#include "OVPen.h"
#include "OVRulerClient.h"
#include "OVRulerTab.h"
#include "OVRulerTabWell.h"
#include "OVSelectionRangeSpec.h"
#include "OVTabDragger.h"
#include "OVTextNotifications.h"
#include "OVUndoable.h"
#include "RulerDrawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace {

constexpr const char* kRulerClientNotifications[] = {
    kSelectionChangedNotification, kScrollPositionChangedNotification,
    kAppearanceChangedNotification, kParagraphStyleChangedNotification};

// The marker area lies this far inside the ruler's top and bottom.
constexpr int kRulerAreaTopInset = 5;
// The 5 pixels at the top plus 6 at the bottom: a ruler 25 pixels high has a marker area of 14.
constexpr int kRulerAreaHeightInset = 11;
// A spacing so small would draw a mark on every pixel for ever.
constexpr int kMaxDefaultTabMarks = 2000;

// Shared by every ruler. It is a plain tally that orders no other memory, so relaxed access is
// enough.
std::atomic<std::int64_t> gFixedScalesDrawn{0};

// Compares position and type in order; lists of different lengths are unequal, and so are the same
// stops in another order.
bool SameTabStops(const std::vector<OVTabstop>& a, const std::vector<OVTabstop>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const OVTabstop& x, const OVTabstop& y) {
                          return x.GetPosition() == y.GetPosition() && x.GetType() == y.GetType();
                      });
}

// Turns view pixels into ruler pixels: a view x of 20 with the origin at 12 becomes 8.
OVGenericRect<int> OffsetRulerRect(const OVGenericRect<int>& rect, const OVGenericPoint<int>& by)
{
    return OVGenericRect<int>(rect.mX - by.mX, rect.mY - by.mY, rect.mWidth, rect.mHeight);
}

} // namespace

OVRuler::OVRuler()
{
    mEnvironment.mRuler = this;
    mEnvironment.mValid = true;
}

OVRuler::~OVRuler()
{
    StopObserving();
    // Cleared before the objects go, so that they do not call back into a ruler being torn down.
    // The draggers must let go next, while the markers and tabs they point to still exist.
    mEnvironment.mValid = false;
    OVTabDragger::Instance().Forget(this);
    OVMarginMarkerDragger::Instance().Forget(this);
    mTabWell.reset();
    mMarkers.reset();
    mTabs.clear();
}

// The kind of notification does not matter, since Update works out for itself what changed. A
// hidden ruler skips the work.
void OVRuler::Notify(const OVNotification& /*notification*/)
{
    if (IsVisible())
        Update();
}

void OVRuler::SetClient(OVRulerClient* client, bool tabsEnabled)
{
    StopObserving();
    mClient = client;
    mTabWell.reset();
    if (tabsEnabled)
        mTabWell = std::make_unique<OVRulerTabWell>(&mEnvironment);
    // Assigning alone would build the new markers while the old ones were still listed in
    // mObjects; the reset makes the old ones leave first.
    mMarkers.reset();
    mMarkers = std::make_unique<OVMarginMarkers>(&mEnvironment);
    mTabsEnabled = tabsEnabled;
    mTabs.clear();
    mTabStops.clear();
    // Without this, a new client whose paragraph looks the same could take the early return in
    // Update and leave the new markers at 0.
    mShown.reset();
    Update();
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    if (!mClient || !centre)
        return;
    std::vector<const void*> senders = mClient->GetRulerSenders();
    // A client that names no senders is observed as the sender itself.
    if (senders.empty())
        senders.push_back(static_cast<const void*>(mClient));
    for (const char* name : kRulerClientNotifications)
        for (const void* sender : senders)
            centre->AddObserver(this, name, sender);
}

void OVRuler::StopObserving()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

OVMouseListener* OVRuler::GetListenerForMouseDown(const OVMouseEvent& event)
{
    const OVGenericPoint<int> point = event.GetLocation();
    const auto found =
        std::find_if(mObjects.begin(), mObjects.end(),
                     [&point](const OVRulerObject* o) { return o->Contains(point.mX, point.mY); });
    // The first match in the list wins where objects overlap.
    OVRulerObject* hit = found == mObjects.end() ? nullptr : *found;
    const bool onWell = hit && hit == mTabWell.get();
    // A double click on the well is let through and handled as an ordinary press.
    if (event.GetClickCount() == 2 && !onWell) {
        int what = OVRulerClient::kRulerNothingClicked;
        if (dynamic_cast<OVRulerTab*>(hit))
            what = OVRulerClient::kRulerTabClicked;
        else if (dynamic_cast<OVRulerMarginMarker*>(hit))
            what = OVRulerClient::kRulerMarkerClicked;
        if (mClient)
            mClient->RulerDoubleClicked(what);
        return nullptr;
    }
    if (!hit) {
        const OVGenericRect<int> area = GetMarkerArea();
        // Below the middle of the marker area: twice the point against the
        // top edge plus the bottom edge, to stay in whole pixels.
        if (!mTabWell || mTabStops.size() > kMaxTabStops ||
            2 * point.mY <= 2 * area.mY + area.mHeight)
            return nullptr;
        // The new tab joins mTabs but not mTabStops. If it ends up neither placed nor dragged, the
        // next full Update removes it.
        mTabs.push_back(std::make_unique<OVRulerTab>(&mEnvironment, mTabWell->GetTabType(),
                                                     OVRulerTab::kNotPlaced));
        return mTabs.back()->GetTrackingListener(event);
    }
    // The object hit draws last from now on.
    mObjects.erase(found);
    // Being last also makes it the last one tested, so repeated presses on two overlapping objects
    // reach them in turn.
    mObjects.push_back(hit);
    return hit->GetTrackingListener(event);
}

void OVRuler::InvalidateRect(const OVGenericRect<int>& /*rect*/) {}

void OVRuler::DrawBackground(OVGraphics& graphics)
{
    const OVGenericRect<int> rect = OffsetRulerRect(GetRulerRect(), GetOrigin());
    graphics.DrawRect(rect, OVPen(OVColor::PaleGray()), OVBrush(OVColor::PaleGray()));
    DrawRulerHorizontalLine(graphics, rect.mX, rect.mX + rect.mWidth - 1,
                            rect.mY + rect.mHeight - 1, OVColor::MediumGray());
}

void OVRuler::Update()
{
    if (!mClient)
        return;
    // However many requests arrive while held, they merge into one flag, and ReleaseUpdates runs a
    // single update for them.
    if (mHeldUpdates > 0) {
        mUpdatePending = true;
        return;
    }
    const OVSelectionRangeSpec selection;
    const OVParagraphDesc spec = mClient->GetParagraphSpec(selection);
    const std::vector<OVTabstop> stops = mClient->GetTabstops(selection);
    const Shown shown{spec.GetLeftIndent(), spec.GetRightIndent(), spec.GetFirstIndent(),
                      GetOrigin(),          GetRulerRect(),        mClient->GetScale(),
                      mClient->IsActive()};
    // A tab pulled off the ruler, or one being dragged, is seen to below.
    const bool settled = std::all_of(mTabs.begin(), mTabs.end(), [](const auto& tab) {
        return tab->IsPlaced() && !tab->IsDragging();
    });
    // Scale, origin and rect are part of the comparison because a zoom or scroll moves the pixels
    // even when the paragraph stays the same.
    if (mShown == shown && settled && SameTabStops(stops, mTabStops))
        return;
    mShown = shown;
    InvalidateRect(GetRulerRect());
    if (mMarkers) {
        mMarkers->GetLeftMarker().SetPosition(spec.GetLeftIndent() / 72.0);
        mMarkers->GetRightMarker().SetPosition(spec.GetRightIndent() / 72.0);
        // The first indent counts from the left one and may be negative: left 72 with first -18
        // puts the marker at 54 / 72 = 0.75 inches.
        mMarkers->GetFirstLineMarker().SetPosition((spec.GetLeftIndent() + spec.GetFirstIndent()) /
                                                   72.0);
    }
    if (mTabWell)
        mTabWell->Place();
    if (SameTabStops(stops, mTabStops)) {
        // The same stops: only their places in pixels may have changed (the
        // zoom); a tab pulled out and dropped off the ruler goes now.
        std::erase_if(mTabs, [](const std::unique_ptr<OVRulerTab>& tab) {
            return !tab->IsPlaced() && !tab->IsDragging();
        });
        for (const std::unique_ptr<OVRulerTab>& tab : mTabs)
            if (tab->IsPlaced())
                tab->SetPosition(tab->GetPosition());
    } else {
        // Rebuilding destroys every tab, including one being dragged, which is why a drag holds
        // updates while it changes the text.
        mTabStops = stops;
        RebuildTabs(stops);
    }
    // An inactive client gets only the invalidation above. Its active flag is part of mShown, so
    // the first update after it becomes active sees a difference and redraws.
    if (mClient->IsActive())
        Redraw();
}

void OVRuler::RebuildTabs(const std::vector<OVTabstop>& stops)
{
    // The old tabs leave mObjects before the new ones join at its end, behind the well and markers
    // already listed.
    mTabs.clear();
    for (const OVTabstop& stop : stops)
        mTabs.push_back(
            std::make_unique<OVRulerTab>(&mEnvironment, stop.GetType(), stop.GetPosition() / 72.0));
}

void OVRuler::DrawFixedScale(OVGraphics& graphics)
{
    graphics.SetAntialiasing(false);
    if (!mClient)
        return;
    gFixedScalesDrawn.fetch_add(1, std::memory_order_relaxed);
    const OVGenericRect<int> rect = GetRulerRect();
    const double ppi = GetPixelsPerInch();
    const int width = GetTextWidth();
    // At 72 pixels an inch this is 36; a text 432 wide then gets its edges at 36 and 396.
    const int half = static_cast<int>(ppi / 2);
    const int top = rect.mY;
    const OVGenericRect<int> area = GetMarkerArea();
    const int bandTop = top + kRulerAreaTopInset;
    const int bandHeight = rect.mHeight - kRulerAreaHeightInset;
    const int areaBottom = area.mY + area.mHeight;

    // The white area runs on to the end of the text, so the grey end zones must be painted after
    // it, and the pale edge lines after those.
    graphics.DrawRect(area, OVPen(OVColor::White()), OVBrush(OVColor::White()));
    const OVGenericRect<int> leftZone(rect.mX, bandTop, half + 1, bandHeight);
    const OVGenericRect<int> rightZone(rect.mX + width - half, bandTop, half + 1, bandHeight);
    for (const OVGenericRect<int>& zone : {leftZone, rightZone})
        graphics.DrawRect(zone, OVPen(OVColor::MediumGray()), OVBrush(OVColor::MediumGray()));
    const int leftEdge = rect.mX + half;
    const int rightEdge = rect.mX + width - half;
    for (const int edge : {leftEdge, rightEdge})
        for (int dx = -1; dx <= 1; ++dx)
            DrawRulerVerticalLine(graphics, edge + dx, bandTop + bandHeight - 1, bandTop,
                                  OVColor::PaleGray());

    const OVFontSpec font("Helvetica", 10, 0, OVColor::Black(), OVColor::White(), 0, 0);
    const OVFontMetrics metrics = graphics.GetFontMetrics(font);
    const int lineHeight = metrics.mAscent + metrics.mDescent + metrics.mLeading;
    const int labelTop = bandTop + (bandHeight - lineHeight) / 2;
    // Sizes only the label boxes: a step of 9 gives a box from x - 8 to x + 8, 17 pixels centred
    // on the mark.
    const int step = static_cast<int>(ppi / 8);
    // Mark i stands at i eighths of an inch, rounded on its own, so that the
    // marks keep in step with the markers at any zoom.
    for (int i = 0;; ++i) {
        // At 90 pixels an inch an eighth is 11.25, so mark 8 lands on 90; adding up whole steps of
        // 11 would put it at 88.
        const int x = rect.mX + static_cast<int>(std::lround(i * ppi / 8));
        if (x > rect.mX + width)
            break;
        const int eighth = i % 8;
        // The edge lines already stand here. At 72 pixels an inch the first half-inch mark falls
        // on the left edge and is left out.
        if (x == leftEdge || x == rightEdge)
            continue;
        if (eighth == 0) {
            graphics.DrawTextInRect(
                std::to_string(i / 8),
                OVGenericRect<int>(x - step + 1, labelTop, 2 * step - 1, lineHeight), 1, font);
        } else if (eighth == 4) {
            DrawRulerVerticalLine(graphics, x, top + 8, top + 12, OVColor::Black());
        } else {
            DrawRulerVerticalLine(graphics, x, top + 10, top + 11, OVColor::Black());
        }
        if (eighth == 0 || eighth == 4)
            DrawRulerVerticalLine(graphics, x, areaBottom + 1, areaBottom + 3, OVColor::PaleGray());
    }
}

void OVRuler::DrawDefaultTabMarks(OVGraphics& graphics)
{
    graphics.SetAntialiasing(false);
    if (!mClient || !mTabsEnabled || !mMarkers)
        return;
    const OVGenericRect<int> rect = GetRulerRect();
    const OVGenericRect<int> area = GetMarkerArea();
    const int areaBottom = area.mY + area.mHeight;
    // Default marks begin past the left indent and past the furthest tab, whichever is greater.
    double start = mMarkers->GetLeftMarker().GetPosition();
    for (const std::unique_ptr<OVRulerTab>& tab : mTabs)
        start = std::max(start, tab->GetPosition());
    const double spacing = mClient->GetRulerSpacing(OVSelectionRangeSpec());
    const double end = mMarkers->GetRightMarker().GetPosition();
    // A spacing of zero would keep every mark at 0 and never reach the end.
    if (end <= 0.0 || spacing <= 0.0)
        return;
    // Both ends are exclusive: spacing 0.5, last tab at 1.25 and right indent at 6 give marks from
    // 1.5 to 5.5. Multiplying by k avoids the rounding error that repeated adding would build up.
    for (int k = 0; k < kMaxDefaultTabMarks && k * spacing < end; ++k) {
        const double at = k * spacing;
        if (at > start)
            DrawRulerVerticalLine(graphics, InchesToPixels(at), areaBottom + 1,
                                  rect.mY + rect.mHeight - 3, OVColor::MediumGray());
    }
}

std::int64_t OVRuler::FixedScalesDrawn()
{
    return gFixedScalesDrawn.load(std::memory_order_relaxed);
}

double OVRuler::GetPixelsPerInch() const
{
    // The scale is in thousandths: 1000 gives 72 pixels an inch, 1500 gives 108.
    return mClient ? mClient->GetScale() * 72.0 / 1000.0 : 72.0;
}

int OVRuler::InchesToPixels(double inches) const
{
    // Drops the fraction: 1.0625 inches at 90 pixels an inch is 95.625, which becomes 95.
    return static_cast<int>(GetPixelsPerInch() * inches);
}

int OVRuler::GetTextWidth() const
{
    return mClient ? mClient->GetPageRect().mWidth : 0;
}

OVGenericRect<int> OVRuler::GetMarkerArea()
{
    if (!mClient)
        return {};
    const OVGenericRect<int> rect = GetRulerRect();
    // For a text 432 wide at 72 pixels an inch, the area starts 36 in and is 396 wide.
    const int half = static_cast<int>(GetPixelsPerInch() / 2);
    return OVGenericRect<int>(half + rect.mX, rect.mY + kRulerAreaTopInset, GetTextWidth() - half,
                              rect.mHeight - kRulerAreaHeightInset);
}

double OVRuler::Snap(int x) const
{
    const double inches = x / GetPixelsPerInch();
    const double below = std::floor(inches / kSnapStep) * kSnapStep;
    // A tie goes up. At 72 pixels an inch, pixel 74 is 1.028 and snaps to 1.0, while pixel 75 is
    // 1.042 and snaps to 1.0625.
    return inches - below < kSnapStep / 2 ? below : below + kSnapStep;
}

double OVRuler::ClampToUsable(double inches) const
{
    const double width = GetTextWidth() / GetPixelsPerInch();
    return std::max(kEndZone, std::min(inches, width - kEndZone));
}

void OVRuler::ShowGuideAt(double inches)
{
    if (!mClient || inches < 0.0)
        return;
    // Adding the origin gives a view pixel, which ToClientX then maps into the client's view.
    mClient->ShowGuide(ToClientX(InchesToPixels(inches) + GetOrigin().mX));
}

void OVRuler::HideGuide()
{
    if (mClient)
        mClient->HideGuide();
}

void OVRuler::InvalidateMarkerRow()
{
    const OVGenericRect<int> area = GetMarkerArea();
    const OVGenericRect<int> rect = GetRulerRect();
    // Spans the full ruler width, since the area itself starts half an inch in.
    InvalidateRect(OVGenericRect<int>(rect.mX, area.mY, rect.mWidth, area.mHeight));
}

OVUndoable* OVRuler::GetUndoable() const
{
    // Null when there is no client or when the client keeps no undo history of this type.
    return dynamic_cast<OVUndoable*>(mClient);
}

void OVRuler::HoldUpdates()
{
    // Holds nest: updates resume only when each one has been matched by a release.
    ++mHeldUpdates;
}

void OVRuler::ReleaseUpdates()
{
    // A release without a hold is ignored. The flag is cleared before Update so that the request
    // is served once.
    if (mHeldUpdates > 0 && --mHeldUpdates == 0 && mUpdatePending) {
        mUpdatePending = false;
        Update();
    }
}

bool OVRuler::HasTab(const OVRulerTab* tab) const
{
    // Compares addresses without reading the tab, so the answer does not depend on the tab still
    // existing.
    return std::any_of(mTabs.begin(), mTabs.end(),
                       [tab](const std::unique_ptr<OVRulerTab>& t) { return t.get() == tab; });
}

void OVRuler::AddObject(OVRulerObject* object)
{
    // The list does not own its objects; each must remove itself before it is destroyed.
    mObjects.push_back(object);
}

void OVRuler::RemoveObject(OVRulerObject* object)
{
    std::erase(mObjects, object);
}
