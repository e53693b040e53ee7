/*
 * Measures text by turning its line breaks into the line feeds Qt splits at.
 */
#include "OMStringUtil.h"

#include "OMStringConversion.h"

#include <QFontMetricsF>
#include <QString>

QSizeF CalcSizeWithFont(const std::string& text, const QFont& font)
{
    QString shown = StdStringToQString(text);
    // Pairs go first, or each would become two breaks and add an empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QFontMetricsF(font).size(0, shown);
}
