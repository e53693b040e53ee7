#pragma once

#include "QuireEmbeds.h"
#include "QuireMemory.h"
#include "QuireSelectionRecord.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// An embed procedure that records every message, as the program's own
// does for its type-12 items: it saves distinct bytes at message 14 and
// keeps what message 15 gives back.
struct QuireEmbedMessage
{
    quire_memory_ref record;
    std::int32_t message;
    std::intptr_t parameter1;
    std::intptr_t parameter2;
    quire_memory_ref style_embed; // message 0: the record the style carries
    std::int32_t hit_offset;      // messages 8-11: the offset of the tracking record
};

struct QuireEmbedRecording
{
    std::vector<QuireEmbedMessage> messages;
    std::vector<std::string> read_back; // message 15's bytes
    std::int32_t dispose_count = 0;
    std::optional<std::int32_t> mouse_answer; // for messages 8-11, else the default's

    std::int32_t Count(std::int32_t message) const
    {
        std::int32_t n = 0;
        for (const auto& m : messages)
            n += m.message == message;
        return n;
    }
};

inline QuireEmbedRecording& QuireEmbedRecorded()
{
    static QuireEmbedRecording recording;
    return recording;
}

// The bytes the recording procedure saves for a record: "own:" and its
// reference value.
inline std::string QuireEmbedOwnBytes(std::int32_t reference_value)
{
    return "own:" + std::to_string(reference_value);
}

inline std::int32_t QuireRecordingEmbedProc(quire_document_ref document, quire_memory_ref record,
                                            std::int32_t type, std::int32_t message,
                                            std::int32_t reference, std::intptr_t parameter1,
                                            std::intptr_t parameter2)
{
    QuireEmbedRecording& recording = QuireEmbedRecorded();
    const bool mouse = message >= kQuireEmbedMsgMouseDown && message <= kQuireEmbedMsgMouseModified;
    recording.messages.push_back(
        {record, message, parameter1, parameter2,
         message == kQuireEmbedMsgAttachedRead
             ? reinterpret_cast<const quire_style_info*>(parameter2)->embed_ref
             : nullptr,
         mouse && parameter1 ? reinterpret_cast<const quire_selection_record*>(parameter1)->offset
                             : -1});
    if (mouse && recording.mouse_answer)
        return *recording.mouse_answer;
    const auto* r = quire_records_of<quire_embed_record>(record);
    if (message == kQuireEmbedMsgSave) {
        const std::string own = QuireEmbedOwnBytes(r->reference_value);
        auto ref = reinterpret_cast<quire_memory_ref>(parameter1);
        quire_set_memory_count(ref, static_cast<std::int32_t>(own.size()));
        std::memcpy(quire_memory_data(ref), own.data(), own.size());
        return 0;
    }
    if (message == kQuireEmbedMsgRead) {
        recording.read_back.emplace_back(reinterpret_cast<const char*>(parameter1),
                                         static_cast<std::size_t>(parameter2));
        return 0;
    }
    return quire_default_embed_proc(document, record, type, message, reference, parameter1,
                                    parameter2);
}
