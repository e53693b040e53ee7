/*
 * Holds one revision set's values, streams part of them in a fixed order, and tracks whether the
 * measured mark still fits. Size and metrics have separate stale flags: each setter clears its
 * own, and a new mark raises both.
 */
#include "OVRevisionObject.h"

#include "OVNamedValue.h"

OVRevisionObject::OVRevisionObject()
    : mMark("*"), mPageColor(kColorWhite), mColor(kColorBlack), mID(0), mStyle(0),
      mFullRevision(false), mMarkSize{0, 0}, mSizeStale(true), mMetricsStale(true)
{}

OVRevisionObject::~OVRevisionObject() = default;

void OVRevisionObject::Read(OVIStream& stream)
{
    ReadNamedValue(stream, "Name", mName);
    ReadColor(stream, mColor);
    ReadNamedValue(stream, "ID", mID);
    ReadNamedValue(stream, "Style", mStyle);
    // Read into a copy, so that the mark goes through SetMark and old measurements become stale.
    std::string mark = mMark;
    ReadNamedValue(stream, "Mark", mark);
    SetMark(mark);
}

void OVRevisionObject::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Name", mName);
    WriteColor(stream, mColor);
    WriteNamedValue(stream, "ID", mID);
    WriteNamedValue(stream, "Style", mStyle);
    WriteNamedValue(stream, "Mark", mMark);
}

void OVRevisionObject::SetMark(const std::string& mark)
{
    mMark = mark;
    InvalidateMarkCache();
}

void OVRevisionObject::SetPageColor(const OVColor& color)
{
    // Another colour is ignored without notice and the earlier one stays.
    if (IsRevisionPageColor(color))
        mPageColor = color;
}

void OVRevisionObject::SetMarkSize(int width, int height)
{
    mMarkSize = {width, height};
    // The cache still counts as stale until SetMarkMetrics has run too.
    mSizeStale = false;
}

void OVRevisionObject::SetMarkMetrics(const OVFontMetrics& metrics)
{
    mMarkMetrics = metrics;
    mMetricsStale = false;
}

void OVRevisionObject::InvalidateMarkCache()
{
    mSizeStale = true;
    mMetricsStale = true;
}
