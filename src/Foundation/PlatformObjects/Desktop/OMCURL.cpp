/*
 * Builds shared URL values from a QUrl, URL text or a native path. Every non-null result passes
 * through MakeImp, which turns empty and invalid URLs into the null URL.
 */
#include "OMCURL.h"

#include <QDir>

#include <algorithm>

namespace {

const char kURLFileScheme[] = "file://";

std::shared_ptr<OMCURLImp> MakeImp(const QUrl& url)
{
    if (url.isEmpty() || !url.isValid())
        return nullptr;
    // The implementation owns its own copy, so the caller's URL may go away.
    return std::make_shared<OMCURLImp>(new QUrl(url), true);
}

QUrl UrlFromText(const std::string& text)
{
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 128; });
    if (!ascii)
        return QUrl();
    // Tolerant parsing escapes blanks and other characters a URL cannot hold
    // and keeps escapes that are already there.
    return QUrl(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
                QUrl::TolerantMode);
}

} // namespace

OMCURL::OMCURL(const QUrl& url) : mImp(MakeImp(url)) {}

OMCURL::OMCURL(const std::string& text) : mImp(MakeImp(UrlFromText(text))) {}

OMCURL::OMCURL(const std::string& path, bool isDirectory)
{
    // Searching back from position 0 can match only there, which makes this a prefix test.
    if (path.rfind(kURLFileScheme, 0) == 0) {
        mImp = MakeImp(UrlFromText(path));
        return;
    }
    if (path.empty())
        return;
    QString native = QDir::current().absoluteFilePath(QString::fromStdString(path));
    if (isDirectory && !native.endsWith(QLatin1Char('/')))
        native += QLatin1Char('/');
    mImp = MakeImp(QUrl::fromLocalFile(native));
}

std::string OMCURL::GetFileSystemPath() const
{
    const QUrl* url = GetQUrl();
    if (url == nullptr)
        return std::string();
    // For other schemes the path is decoded too, so "%20" comes back as a blank.
    const QString path = url->isLocalFile() ? url->toLocalFile() : url->path(QUrl::FullyDecoded);
    return path.toStdString();
}
