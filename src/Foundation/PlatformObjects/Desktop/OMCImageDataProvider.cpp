/*
 * Reads the whole file at construction; an empty but readable file still counts as valid.
 */
#include "OMCImageDataProvider.h"

#include <QFile>

OMCImageDataProvider::OMCImageDataProvider(const OMCURL& url)
{
    const QUrl* ref = url.GetQUrl();
    if (ref == nullptr || !ref->isLocalFile())
        return;
    QFile file(ref->toLocalFile());
    if (file.open(QIODevice::ReadOnly))
        mData = file.readAll();
}
