#pragma once

#include "OVGenericRect.h"
#include "OVTextListener.h"
#include "OVUndoCmdHandler.h"
#include "OVUndoMgr.h"

#include <cstdint>
#include <memory>
#include <string>

class OVHeaderMgr;
class OVQuireText;
class OVTextInterface;

// The Header and Footer sheet's logic: it edits copies of a header
// manager's two texts, each with this dialog as its undo manager, and
// writes them and the options back only on OK, so that Cancel leaves the
// manager as it was.
class OVHeaderDialog : public OVUndoMgr, public OVUndoCmdHandler, public OVTextListener
{
public:
    // The undo step of an inserted field.
    static constexpr int kInsertFieldUndoAction = 16;

    enum class Tab
    {
        kHeader,
        kFooter,
        kOptions
    };

    // The Options tab as shown: the start page is the page-number offset
    // plus 1.
    struct Options
    {
        bool mDrawHeader = true;
        bool mHeaderOnFirstPage = false;
        bool mDrawFooter = false;
        bool mFooterOnFirstPage = true;
        std::int64_t mFirstPage = 1;
    };

    OVHeaderDialog();
    ~OVHeaderDialog() override;

    OVHeaderDialog(const OVHeaderDialog&) = delete;
    OVHeaderDialog& operator=(const OVHeaderDialog&) = delete;

    void Update() { DoUpdate(); }
    // The edited texts' events come here too; nothing by default.
    virtual void DoUpdate();
    // The copy of the selected tab; empty on the Options tab.
    virtual std::shared_ptr<OVQuireText> GetCurrentText();
    OVTextInterface* GetCurrentTextInterface();
    std::shared_ptr<OVTextInterface> GetCurrentTextInterfacePtr();
    // The manager being edited; null here.
    virtual OVHeaderMgr* GetHeaderMgr();
    // After OK wrote the texts: what the document does with them. Nothing
    // here.
    virtual void ApplyToDocument();

    // OVUndoCmdHandler: Undo and Redo act on the selected tab's copy.
    OVUndoMgr* GetUndoMgr() override { return this; }
    OVTextInterface* GetTextInterface() override { return GetCurrentTextInterface(); }
    std::shared_ptr<OVTextInterface> GetTextObject() override
    {
        return GetCurrentTextInterfacePtr();
    }
    // OVTextListener.
    void HandleTextEvent(const OVTextEvent& event) override;

    // Makes the two copies from the manager, wrapped in the rectangle and
    // moved to the origin, each drawing its fields as framed labels, with
    // this dialog as its undo manager and listener. Nothing without a
    // manager.
    void MakeCopies(const OVGenericRect<int>& rect);
    const std::shared_ptr<OVQuireText>& GetHeaderCopy() const { return mHeader; }
    const std::shared_ptr<OVQuireText>& GetFooterCopy() const { return mFooter; }

    // Switching to the header or the footer empties the undo history, which
    // belonged to the other text.
    void SelectTab(Tab tab);
    Tab GetSelectedTab() const { return mTab; }

    // A field of kind 1 to 7 in place of the current copy's selection, as
    // one undo step; nothing for another kind or on the Options tab.
    void InsertField(std::int32_t kind);

    // The options of the manager; the defaults without one.
    Options ReadOptions();
    // OK: the copies white, without invisibles, the caret at the start, into
    // the manager with their measured heights forgotten; then
    // ApplyToDocument.
    void ApplyTexts();
    // OK, after the texts: the options into the manager. The page-number
    // offset is the start page less one, kept within the stored range.
    void ApplyOptions(const Options& options);

    // What the start-page field takes: nothing, or what an integer scan
    // reads whole (blanks, an optional sign, digits, blanks).
    static bool IsStartPageText(const std::string& text);
    // The field's number: 0 for an empty field; a number too large either
    // way for its offset (one less) to fit an int is held at the limit.
    static std::int64_t StartPageValue(const std::string& text);

private:
    void DetachCopy(const std::shared_ptr<OVQuireText>& text);

    std::shared_ptr<OVQuireText> mHeader;
    std::shared_ptr<OVQuireText> mFooter;
    Tab mTab = Tab::kHeader;
};
