#pragma once

#include "QuireDocumentRef.h"
#include "QuireMemoryRef.h"

#include <cstdint>
#include <vector>

class OVIStream;
class OVSPDocument;

// Opens scripts of the older version-4 binary format, which is read and
// never written: a 20-byte header, then the engine's keyed records, among
// them eighteen keys of the program's own whose packed records carry the
// script's data. The engine reads the text and hands each program record to
// the reader as it comes, which converts it into the script at once; only
// the locked pages, whose labels come from laying the text out, wait until
// the engine has read the whole text.
//
// The key handlers are the engine's, process-wide: one read at a time.
class OVFourFileReader
{
public:
    OVFourFileReader();
    ~OVFourFileReader();

    OVFourFileReader(const OVFourFileReader&) = delete;
    OVFourFileReader& operator=(const OVFourFileReader&) = delete;

    // A header of length 20 followed by the engine's keyed data. The
    // caller's stream is rewound afterwards, whatever the answer.
    bool CanRead(OVIStream& stream);
    // Fills the script text of a new script document. A read the engine
    // stops part-way keeps what came before, sounds the alert and warns
    // that the file is damaged.
    void Read(OVIStream& stream, OVSPDocument& document);

    // The program's keys, in the order they are registered and removed.
    static const std::vector<std::int16_t>& GetProgramKeys();
    // The document being read; null between reads.
    static OVSPDocument* GetCurrentDocument();

private:
    bool ReadHeader(OVIStream& stream, bool verify);
    // Answers the engine's code, 0 when the keyed data was read to its end.
    std::int32_t ReadKeyedData(OVIStream& stream, OVSPDocument& document);
    void RegisterKeyHandlers();
    void RemoveKeyHandlers();
    void FinishRead(OVSPDocument& document);
    void ReportDamage(OVSPDocument& document);

    // The read procedure of every program key, which always consumes the
    // record.
    static std::int16_t HandleKeyedRecord(quire_document_ref document, std::int16_t key,
                                          quire_memory_ref data, std::int32_t* value, void* extra,
                                          std::int32_t* length);
};
