#include "OMXMLStringMgr.h"

#include "OMCBundle.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

#include <optional>
#include <utility>

namespace {

const char kTableType[] = "plist";

// Steps to the next child element of the current element. False on
// anything a property list may not hold there; atEnd tells that the
// current element closed instead.
bool NextChild(QXmlStreamReader& reader, bool& atEnd)
{
    atEnd = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
            atEnd = true;
            return true;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                return false;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        default:
            return false;
        }
    }
    return false;
}

// The text of the element the reader stands on. An entity reference that
// was left unresolved (one the external DTD might declare) fails rather
// than being dropped silently.
bool ReadText(QXmlStreamReader& reader, QString& text)
{
    text.clear();
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::EndElement:
            return true;
        default:
            return false;
        }
    }
    return false;
}

// Skips the value the reader stands on, which must be a property-list value.
bool SkipValue(QXmlStreamReader& reader)
{
    static const QStringList kValueNames = {
        QStringLiteral("string"), QStringLiteral("integer"), QStringLiteral("real"),
        QStringLiteral("true"),   QStringLiteral("false"),   QStringLiteral("date"),
        QStringLiteral("data"),   QStringLiteral("array"),   QStringLiteral("dict")};
    if (!kValueNames.contains(reader.name()))
        return false;
    reader.skipCurrentElement();
    return !reader.hasError();
}

// Reads the dictionary the reader stands on, keeping its string values.
bool ReadDictionary(QXmlStreamReader& reader, QVariantMap& map)
{
    bool atEnd = false;
    while (NextChild(reader, atEnd)) {
        if (atEnd)
            return true;
        QString key;
        if (reader.name() != QLatin1String("key") || !ReadText(reader, key))
            return false;
        if (!NextChild(reader, atEnd) || atEnd)
            return false;
        if (reader.name() == QLatin1String("string")) {
            QString text;
            if (!ReadText(reader, text))
                return false;
            map.insert(key, text);
        } else if (!SkipValue(reader)) {
            return false;
        }
    }
    return false;
}

// The top-level dictionary of the document; nothing when there is none.
std::optional<QVariantMap> ReadDocument(QXmlStreamReader& reader)
{
    QVariantMap map;
    bool haveTop = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // No table needs entities; refusing them means none is ever
            // expanded or fetched.
            if (!reader.entityDeclarations().isEmpty())
                return std::nullopt;
            break;
        case QXmlStreamReader::StartElement: {
            if (haveTop)
                return std::nullopt;
            // The list may come with or without its <plist> wrapper.
            if (reader.name() == QLatin1String("plist")) {
                bool atEnd = false;
                if (!NextChild(reader, atEnd) || atEnd)
                    return std::nullopt;
            }
            if (reader.name() != QLatin1String("dict") || !ReadDictionary(reader, map))
                return std::nullopt;
            haveTop = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            // Only the closing </plist> can follow the dictionary.
            if (!haveTop || reader.name() != QLatin1String("plist"))
                return std::nullopt;
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace())
                return std::nullopt;
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid:
            return std::nullopt;
        default:
            break;
        }
    }
    if (reader.hasError() || !haveTop)
        return std::nullopt;
    return map;
}

} // namespace

OMXMLStringMgr::OMXMLStringMgr()
{
    const OMCBundle bundle;
    const OMCArrayImp urls = bundle.CopyResourceURLsOfType(kTableType, std::string());
    if (urls.GetRef() == nullptr)
        return;
    for (const QVariant& url : *urls.GetRef()) {
        QFile file(url.toUrl().toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            continue;
        if (std::unique_ptr<OMCDictionary> table = ReadTable(bytes))
            mTables.push_back(std::move(table));
    }
}

OMXMLStringMgr::~OMXMLStringMgr() = default;

std::string OMXMLStringMgr::GetString(const OVXMLStringKey& key) const
{
    for (const std::unique_ptr<OMCDictionary>& table : mTables) {
        std::string text = table->GetString(key.GetKey());
        if (!text.empty())
            return text;
    }
    return std::string();
}

std::string OMXMLStringMgr::GetStringForID(int id) const
{
    // Same digits as printf "%d", whatever the locale.
    const std::string key = std::to_string(id);
    return GetString(OVXMLStringKey(key.c_str()));
}

std::unique_ptr<OMCDictionary> OMXMLStringMgr::ReadTable(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    std::optional<QVariantMap> map = ReadDocument(reader);
    if (!map)
        return nullptr;
    return std::make_unique<OMCDictionary>(new QVariantMap(std::move(*map)), true);
}
