#pragma once

#include "OVColor.h"
#include "OVNameObject.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>
#include <memory>
#include <string>

class OVQuireText;
class OVRangeSpec;

// One script note: a rich-text body with a title, a type, a colour and two
// time stamps. The note manager gives the id, the index among the anchored
// notes, and the page label and scene number of the anchor paragraph.
// Every change through the setters that say so moves the modification time
// to now.
class OVScriptNote : public OVNameObject
{
public:
    // Time stamps are the 64-bit tick counts of posix times (microseconds);
    // this one is "not a date-time".
    static constexpr std::int64_t kNotADateTime = 0x7FFFFFFFFFFFFFFE;

    // Needs the text engine: the body is a new empty text object with no
    // undo manager and no listener.
    OVScriptNote();
    explicit OVScriptNote(std::int32_t id);
    // Every field; the copy shares the body.
    OVScriptNote(const OVScriptNote&) = default;
    OVScriptNote& operator=(const OVScriptNote&) = default;
    ~OVScriptNote() override;

    // The type name "OVScriptNote" ("Name"), the body as a framed text
    // ("Body"), the colour ("Red", "Green", "Blue"), "Type", "Title",
    // "NoteMarkerID", "Flag". Id, index, times, page label and scene
    // number are not stored.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // The title; setting it touches the note.
    std::string GetName() const override;
    void SetName(const std::string& title) override;

    std::int32_t GetId() const { return mId; }
    void SetId(std::int32_t id) { mId = id; }
    std::int32_t GetIndex() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }
    bool IsAnchored() const { return mIndex != -1; }

    std::string GetPageLabel() const { return mPageLabel; }
    void SetPageLabel(const std::string& label) { mPageLabel = label; }
    std::string GetSceneNumber() const { return mSceneNumber; }
    void SetSceneNumber(const std::string& number) { mSceneNumber = number; }

    std::int64_t GetDateTime() const { return mDateTime; }
    void SetDateTime(std::int64_t time) { mDateTime = time; }
    std::int64_t GetDateModified() const { return mDateModified; }
    void SetDateModified(std::int64_t time) { mDateModified = time; }
    // The times as the program shows dates and times; empty for a time
    // that is not a date-time.
    std::string GetDateTimeString() const;
    std::string GetDateModifiedString() const;

    OVColor GetColor() const { return mColor; }
    void SetColor(const OVColor& color);
    std::string GetType() const { return mType; }
    void SetType(const std::string& type);
    std::int32_t GetNoteMarkerId() const { return mNoteMarkerId; }
    void SetNoteMarkerId(std::int32_t id) { mNoteMarkerId = id; }
    // One signed byte, kept and streamed as it is.
    std::int32_t GetFlag() const { return mFlag; }
    void SetFlag(std::int32_t flag) { mFlag = static_cast<signed char>(flag & 0xFF); }

    const std::shared_ptr<OVQuireText>& GetText() const { return mBody; }
    // Replaces the body object itself (copies share it otherwise).
    void SetBody(const std::shared_ptr<OVQuireText>& body) { mBody = body; }
    // Copies the text into the body, which keeps its identity.
    void SetText(const OVQuireText& text);
    // Replaces the range of the body by the plain text (the body's own
    // replace, with its keep-font and refresh flags); touches the note.
    void InsertText(const std::string& text, const OVRangeSpec& range, bool keepFont, bool refresh);

    // The modification time becomes now.
    void Touch();

    // The local wall-clock time to the second, as a tick count.
    static std::int64_t GetCurrentTime();
    // Between tick counts and posix times; "not a date-time" and the other
    // special values map to kNotADateTime and back to not_a_date_time.
    static std::int64_t TimeToTicks(const boost::posix_time::ptime& time);
    static boost::posix_time::ptime TicksToTime(std::int64_t ticks);

private:
    std::int32_t mId;
    std::int32_t mIndex;
    std::string mPageLabel;
    std::string mSceneNumber;
    std::shared_ptr<OVQuireText> mBody;
    std::int64_t mDateTime;
    std::int64_t mDateModified;
    OVColor mColor;
    std::string mType;
    std::string mTitle;
    std::int32_t mNoteMarkerId;
    std::int32_t mFlag;
};
