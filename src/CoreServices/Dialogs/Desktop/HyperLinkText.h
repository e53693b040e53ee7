#pragma once

#include <QLabel>

#include <functional>
#include <string>

// A label that shows a text as a link: blue, underlined, the URL as its tip
// and the pointing hand over it. A click on the link opens the URL with the
// user's application; a click anywhere on the label also runs its action,
// when it has one.
class HyperLinkText : public QLabel
{
public:
    explicit HyperLinkText(QWidget* parent = nullptr);
    ~HyperLinkText() override;

    // The whole text (Mac OS Roman) links to the URL, at 13 points.
    void SetupWithTextForTargetUrl(const std::string& text, const std::string& url);
    // Runs after a click on the label; empty for none.
    void SetAction(std::function<void()> action);

    const std::string& GetURL() const { return mURL; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OpenLink();

    std::string mURL;
    std::function<void()> mAction;
};
