// The clipboard's text conversion: plain text from another program, dropped
// or pasted, turned into the program's Mac OS Roman text (OMClipboard through
// OVClipboard, OMStringConversion, OVMacRoman), and the same bytes taken as
// UTF-8 straight to OVMacRoman.

#include "FuzzSupport.h"
#include "OMClipboard.h"
#include "OVClipboard.h"
#include "OVMacRoman.h"
#include "OVTextScrapType.h"
#include "QtFuzzSupport.h"

#include <QClipboard>
#include <QMimeData>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    OVClipboardImp::SetInstance(new OMClipboard);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RunReader([&] {
        // A drop from another program.
        QMimeData dropped;
        dropped.setData(QStringLiteral("text/plain"), bytes);
        static_cast<OMClipboard*>(OVClipboardImp::Instance())->SetDragData(dropped);
        OVClipboard::HasData(kTextScrapType, OVClipboard::kDragPasteboard);
        OVClipboard::GetData(kTextScrapType, OVClipboard::kDragPasteboard);

        // A paste of another program's copy.
        auto copied = new QMimeData;
        copied->setData(QStringLiteral("text/plain;charset=utf-8"), bytes);
        QGuiApplication::clipboard()->setMimeData(copied, QClipboard::Clipboard);
        OVClipboard::GetData(kTextScrapType);
    });
    RunReader([&] { OVMacRoman::FromUtf8(TextOf(data, size)); });
    return 0;
}
