#pragma once

#include "OMCURL.h"

#include <QByteArray>

#include <optional>

// The bytes of the local file a URL names, read once.
class OMCImageDataProvider
{
public:
    explicit OMCImageDataProvider(const OMCURL& url);

    OMCImageDataProvider(const OMCImageDataProvider&) = delete;
    OMCImageDataProvider& operator=(const OMCImageDataProvider&) = delete;

    // False when the URL is null, not a file URL, or the file cannot be read.
    bool IsValid() const { return mData.has_value(); }
    // The bytes; empty when not valid.
    QByteArray GetData() const { return mData.value_or(QByteArray()); }

private:
    std::optional<QByteArray> mData;
};
