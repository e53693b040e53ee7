#pragma once

#include "OMCURLImp.h"

#include <QUrl>

#include <memory>
#include <string>

// A URL value; copies share one implementation, released with the last copy.
// A null URL answers empty results.
class OMCURL
{
public:
    // The null URL.
    OMCURL() = default;
    // A copy of the URL; an empty or invalid one gives the null URL.
    explicit OMCURL(const QUrl& url);
    // URL text, ASCII only: characters not allowed in a URL are
    // percent-escaped; text with other bytes gives the null URL.
    explicit OMCURL(const std::string& text);
    // A file URL of a native path (made absolute), with a trailing "/" for a
    // directory; a path that begins with "file://" is read as URL text.
    OMCURL(const std::string& path, bool isDirectory);

    bool IsValid() const { return mImp != nullptr; }
    // The URL, or null.
    const QUrl* GetQUrl() const { return mImp != nullptr ? mImp->GetRef() : nullptr; }
    // The native path of a file URL (the path part of any other); empty for
    // the null URL.
    std::string GetFileSystemPath() const;

    const std::shared_ptr<OMCURLImp>& GetImp() const { return mImp; }

private:
    std::shared_ptr<OMCURLImp> mImp;
};
