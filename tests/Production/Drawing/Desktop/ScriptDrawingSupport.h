#pragma once

// Shared by the script drawing tests: a script in page view at 100 %, on
// the real engine with the shipped "Courier Orvane" 12, shown in a real
// text view whose grab is the page as a writer sees it, and the pixels read
// back from it.

#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "ScriptTestSupport.h"
#include "TextViewTestSupport.h"

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScriptDrawingTest : public ScriptTest
{
protected:
    ScriptDrawingTest() : mScript(std::make_unique<OVScript>())
    {
        AddStandardElements(*mScript);
        OVSPText& text = Text();
        text.SetPageView();
        text.GetHeaderMgr().SetDrawHeader(false);
        text.GetHeaderMgr().SetDrawFooter(false);
        mWindow.Window().resize(760, 900);
    }
    ~ScriptDrawingTest() override { mWindow.Close(); }

    OVSPText& Text() const { return *mScript->GetText(); }
    OVRevisionMgr& Revisions() const { return Text().GetTextData().mRevisionMgr; }

    void Set(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        SetParagraphs(*mScript, paragraphs);
    }

    // The view shows the script, in its window made active.
    void ShowScript()
    {
        mWindow.Show(mScript->GetTextShared());
        ASSERT_TRUE(mWindow.ShowActive());
    }

    QImage Render()
    {
        if (!mShown) {
            ShowScript();
            mShown = true;
        }
        QImage image = GrabAfresh(mWindow.View());
        // Each render kept as an image for a look when asked for.
        if (const char* shot = std::getenv("SCRIPT_DRAWING_SHOT"))
            image.save(QString::fromUtf8(shot) + QString::number(mShots++) + ".png");
        return image;
    }
    int mShots = 0;

    // The left edge of the text area in the view.
    int TextLeft() const { return Text().DocumentRectToView(Text().GetWrapRect()).mX; }

    // The rows of the line holding the offset, in the view.
    OVGenericRect<int> LineBand(std::int32_t offset) const
    {
        const OVGenericRect<int> c = CharRectInView(Text(), offset);
        return {0, c.mY, 10000, c.mHeight};
    }

    // The columns of the band, between from and to, holding a pixel the
    // predicate accepts: first and last, none when no pixel does.
    static std::optional<std::pair<int, int>>
    InkColumns(const QImage& image, const OVGenericRect<int>& band, int from, int to,
               const std::function<bool(QColor)>& accepts = IsInk)
    {
        std::optional<std::pair<int, int>> found;
        for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x)
            for (int y = std::max(band.mY, 0); y < std::min(band.mY + band.mHeight, image.height());
                 ++y)
                if (accepts(image.pixelColor(x, y))) {
                    if (!found)
                        found = std::make_pair(x, x);
                    found->second = x;
                    break;
                }
        return found;
    }

    // Pixels of the characters [start, end) the predicate accepts.
    int CountIn(const QImage& image, std::int32_t start, std::int32_t end,
                const std::function<bool(QColor)>& accepts) const
    {
        int count = 0;
        for (std::int32_t offset = start; offset < end; ++offset) {
            const OVGenericRect<int> r = CharRectInView(Text(), offset);
            for (int y = r.mY; y < r.mY + r.mHeight; ++y)
                for (int x = r.mX; x < r.mX + r.mWidth; ++x)
                    if (image.valid(x, y) && accepts(image.pixelColor(x, y)))
                        ++count;
        }
        return count;
    }

    static bool IsInk(QColor c) { return c.lightness() < 160; }
    static bool IsRed(QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
    static bool IsBlue(QColor c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; }
    static bool IsBlack(QColor c)
    {
        return c.lightness() < 110 && std::abs(c.red() - c.blue()) < 40 &&
               std::abs(c.red() - c.green()) < 40;
    }

    std::unique_ptr<OVScript> mScript;
    TextViewWindow mWindow;
    bool mShown = false;
};
