#include "OMApplicationLauncher.h"

#include "OMCURL.h"
#include "OMStringConversion.h"

#include <QDesktopServices>

#include <utility>

namespace {

const char kLauncherFileScheme[] = "file://";

OMApplicationLauncher::Opener& CustomOpener()
{
    static OMApplicationLauncher::Opener opener;
    return opener;
}

// A desktop that cannot open the URL has nothing to tell the user that
// they would not see anyway, so the answer is dropped.
void Open(const QUrl* url)
{
    if (url == nullptr || url->isEmpty() || !url->isValid())
        return;
    if (const OMApplicationLauncher::Opener& opener = CustomOpener())
        opener(*url);
    else
        QDesktopServices::openUrl(*url);
}

} // namespace

void OMApplicationLauncher::OpenURL(const std::string& url)
{
    const OMCURL address(url);
    Open(address.GetQUrl());
}

void OMApplicationLauncher::OpenFile(const std::string& path)
{
    if (path.rfind(kLauncherFileScheme, 0) == 0) {
        const QUrl url(StdStringToQString(path), QUrl::TolerantMode);
        Open(&url);
        return;
    }
    const OMCURL file(path, false);
    Open(file.GetQUrl());
}

void OMApplicationLauncher::SetOpener(Opener opener)
{
    CustomOpener() = std::move(opener);
}
