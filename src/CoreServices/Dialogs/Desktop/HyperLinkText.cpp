/*
 * Builds a rich text label that holds a single link. SetupWithTextForTargetUrl stores the URL and
 * shows the markup; a later activation reaches OpenLink, which uses the stored URL and not the one
 * Qt reports. The action is separate and runs on a mouse press, whether or not it hits the link.
 */
#include "HyperLinkText.h"

#include "OMStringConversion.h"
#include "OVApplicationLauncher.h"

#include <QMouseEvent>

#include <utility>

HyperLinkText::HyperLinkText(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The program opens the link itself, through the launcher.
    setOpenExternalLinks(false);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QLabel::linkActivated, this, [this](const QString&) { OpenLink(); });
}

HyperLinkText::~HyperLinkText() = default;

void HyperLinkText::SetupWithTextForTargetUrl(const std::string& text, const std::string& url)
{
    mURL = url;
    const QString target = StdStringToQString(url);
    // Both markers are filled in one call, so a URL holding "%20" is not taken for a further
    // marker. The escaping keeps "<" or a quote from breaking the markup.
    setText(QStringLiteral("<a href=\"%1\" style=\"color: #0000ff; text-decoration: "
                           "underline;\">%2</a>")
                .arg(target.toHtmlEscaped(), StdStringToQString(text).toHtmlEscaped()));
    QFont linkFont = font();
    linkFont.setPointSize(13);
    setFont(linkFont);
    setToolTip(target);
}

void HyperLinkText::SetAction(std::function<void()> action)
{
    mAction = std::move(action);
}

void HyperLinkText::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (mAction)
        mAction();
}

void HyperLinkText::OpenLink()
{
    if (OVApplicationLauncher* launcher = OVApplicationLauncher::Instance())
        launcher->OpenURL(mURL);
}
