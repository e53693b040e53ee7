#pragma once

#include <cstdint>

// What the document layer sees of an exporter, which lives above it: run it
// to its end, and read what it wrote into memory. Deleting it ends the
// export (a script's dual dialogues are collapsed again).
class OVCoreExportObject
{
public:
    OVCoreExportObject() = default;
    virtual ~OVCoreExportObject();
    OVCoreExportObject(const OVCoreExportObject&) = delete;
    OVCoreExportObject& operator=(const OVCoreExportObject&) = delete;

    // Exports; sets data to the bytes of the memory it was made over and
    // answers their count (null and 0 without a stream).
    virtual int ExportToBuffer(const char*& data) = 0;
    // Runs the export to its end under progress; answers 0. Errors of the
    // stream pass out.
    virtual int Export() = 0;
    // Whether the user stopped the export before its end.
    virtual bool IsCancelledExport() const = 0;
};
