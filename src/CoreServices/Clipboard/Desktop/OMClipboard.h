#pragma once

#include "OVClipboardImp.h"

#include <QString>

#include <memory>

class QMimeData;

// The pasteboards on Qt: the general one is the system clipboard, the drag
// one the data of the drag in progress, which a drag hands to Qt when it
// starts and a drop fills from the data dropped. Plain text is stored as
// Unicode text, so other programs get it as UTF-8; every other type as raw
// bytes under its own MIME type (GetMimeType).
class OMClipboard : public OVClipboardImp
{
public:
    OMClipboard();
    ~OMClipboard() override;

    bool HasData(const OVFourCharCode& type, int pasteboard) override;
    // Keeps what the program put on the pasteboard before under other types;
    // another program's data is replaced.
    void PutData(const OVFourCharCode& type, const OVMemObject& data, int pasteboard) override;
    // Text that Mac OS Roman cannot hold comes back with "?" in its place.
    std::unique_ptr<OVMemObject> GetData(const OVFourCharCode& type, int pasteboard) override;
    void Clear(int pasteboard) override;

    // "application/x-orvane-" followed by the type's four characters, each
    // byte other than an ASCII letter, digit, "-", "_" or "." written as "%"
    // and two hex digits, so that any code makes a valid name.
    static QString GetMimeType(const OVFourCharCode& type);

    // Plain text across the edge: the program's Mac OS Roman with CR line
    // ends goes out as Unicode with LF; text coming in, with CR LF, LF or CR,
    // comes back with CR.
    static QString ExportText(const std::string& roman);
    static std::string ImportText(const QString& text);

    // The drag pasteboard's data.
    const QMimeData& GetDragData() const { return *mDragData; }
    // Hands the drag pasteboard's data over (for QDrag::setMimeData); the
    // drag pasteboard starts again empty.
    std::unique_ptr<QMimeData> TakeDragData();
    // The drag pasteboard becomes a copy of the data of a drop.
    void SetDragData(const QMimeData& data);

private:
    // The data of the pasteboard, null when there is none.
    const QMimeData* GetMimeData(int pasteboard) const;

    std::unique_ptr<QMimeData> mDragData;
    // What this clipboard last gave the system clipboard; Qt owns it.
    const QMimeData* mLastGeneralData;
};
