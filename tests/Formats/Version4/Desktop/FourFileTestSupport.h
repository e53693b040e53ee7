#pragma once

// Version-4 files opened as the program opens them: the reader installed
// into the script document's hand-offs, the bytes read by a new script's
// binary read, the alert counted.

#include "FourFileBuilder.h"
#include "FourFileReaderInstall.h"
#include "HeaderFields.h"
#include "O4Element.h"
#include "O4HeaderText.h"
#include "O4MoreContinued.h"
#include "O4PageLayout.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVParagraphDesc.h"
#include "OVUserLiason.h"
#include "ScriptXMLTestSupport.h"

#include <functional>
#include <memory>
#include <string>

class FourFileBeeps : public OVUserLiason
{
public:
    FourFileBeeps(int& count, std::function<void()>& onBeep) : mCount(count), mOnBeep(onBeep) {}
    void Beep(int) override
    {
        ++mCount;
        if (mOnBeep)
            mOnBeep();
    }

private:
    int& mCount;
    std::function<void()>& mOnBeep;
};

class FourFileTest : public ScriptXMLTest
{
protected:
    FourFileTest()
    {
        OVUserLiason::SetInstance(new FourFileBeeps(mBeeps, mOnBeep));
        InstallFourFileReader();
    }
    ~FourFileTest() override
    {
        RemoveFourFileReader();
        OVUserLiason::DeleteInstance();
    }

    // A new script with the bytes read into it.
    static std::unique_ptr<OVSPDocument> Opened(const std::string& bytes)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVMemObject memory(0, 1024);
        memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        memory.SetPosition(0);
        OVIDataStream stream(memory);
        document->Read(stream);
        return document;
    }

    // An element record with the style ids of the builder's element of the
    // type, so that the paragraphs typed in that element are its own.
    static std::unique_ptr<O4Element> ElementRecord(FourFileBuilder& builder, int type,
                                                    const std::string& name,
                                                    const std::string& returnKey)
    {
        auto element = std::make_unique<O4Element>();
        element->SetName(name);
        element->mReturnKey = returnKey;
        const auto [style, paragraph] = builder.StyleIDsOf(type);
        element->mStyleID = style;
        element->mParStyleID = paragraph;
        element->mFont.mFontName = "Courier Orvane";
        element->mFont.mSize = 12;
        return element;
    }

    // Three paragraphs in three elements of version-4 names; the page
    // layout, MORE and CONT'D and a header with a page-number field.
    struct StandardFile
    {
        std::unique_ptr<O4Element> mSlugLine, mAction, mParen;
        O4PageLayout mLayout;
        O4MoreContinued mMore;
        O4HeaderText mHeader;
    };

    static void BuildStandardFile(FourFileBuilder& builder, StandardFile& file)
    {
        builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                               {OVElement::kActionType, "Rain on the glass."},
                               {OVElement::kParentheticalType, "(softly)"}});
        file.mSlugLine = ElementRecord(builder, OVElement::kSceneHeadingType, "Slug line", "Paren");
        file.mSlugLine->mKeyCode = 0x4609;
        file.mSlugLine->mSpacingCode = 2;
        file.mSlugLine->mNewPage = 1;
        file.mAction = ElementRecord(builder, OVElement::kActionType, "Action", "Action");
        file.mAction->mKeyCode = 0x0041;
        file.mAction->mSpaceBefore = 1;
        file.mParen = ElementRecord(builder, OVElement::kParentheticalType, "Paren", "Action");
        file.mParen->mLeftIndent = 115;
        file.mParen->mRightIndent = 144;
        file.mParen->mPaginateAs = 1;
        file.mParen->mFont.mAlignment = 1;
        builder.AddList(1798, {file.mSlugLine.get(), file.mAction.get(), file.mParen.get()});

        O4PageLayout& layout = file.mLayout;
        layout.mFont.mFontName = "Courier Orvane";
        layout.mFont.mSize = 10;
        layout.mHeaderOnFirstPage = 1;
        layout.mHeaderShown = 1;
        layout.mFirstPageNumber = 1;
        layout.mLeftNumbers = 1;
        layout.mRightNumbers = 0;
        layout.mLeftNumberIndent = 20;
        layout.mRightNumberIndent = -5;
        layout.mTopMargin = 54;
        layout.mBottomMargin = 40;
        layout.mRevisionPosition = 500;
        layout.mLeading = 2;
        layout.mHeaderMargin = 30;
        layout.mFooterMargin = 20;
        builder.AddSingle(1804, layout);

        O4MoreContinued& more = file.mMore;
        more.mFont.mFontName = "Courier Orvane";
        more.mFont.mSize = 12;
        more.mFlags = {1, 0, 1, 1};
        more.mTexts = {"(MORE)", "(CONT'D)", "CONTINUED", "CONTINUED:"};
        more.mContinuedNumbers = 1;
        builder.AddSingle(1805, more);

        OVQuireText& header = file.mHeader.GetText();
        header.SetWrapRect(OVGenericRect<int>(0, 0, 612, 792));
        header.ReplaceText("Page .", OVRangeSpec(0, header.GetTextLength()), false, false);
        // A field's text is the label it shows.
        InsertFourFileField(header, 5, kHeaderFieldPage, GetHeaderFieldLabel(kHeaderFieldPage));
        header.SetParagraphSpec(OVParagraphDesc::MakeIndents(0, 0, 468), OVDocumentRangeSpec());
        builder.AddSingle(1808, file.mHeader);
    }

    int mBeeps = 0;
    std::function<void()> mOnBeep;
};
