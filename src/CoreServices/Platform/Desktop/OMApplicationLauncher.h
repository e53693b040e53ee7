#pragma once

#include "OVApplicationLauncher.h"

#include <QUrl>

#include <functional>

// Opens URLs and files through the desktop's default handlers.
class OMApplicationLauncher : public OVApplicationLauncher
{
public:
    // Hands the URL to the desktop; answers whether a handler took it.
    using Opener = std::function<bool(const QUrl& url)>;

    // ASCII URL text; characters a URL cannot hold are percent-escaped, and
    // escapes already in the text are kept. Text with other bytes opens
    // nothing.
    void OpenURL(const std::string& url) override;
    // A text that begins with "file://" is URL text in Mac OS Roman; any
    // other is a native path, made absolute against the working folder.
    void OpenFile(const std::string& path) override;

    // Replaces the desktop call, so tests can see the URL instead of
    // launching anything; an empty opener restores the desktop.
    static void SetOpener(Opener opener);
};
