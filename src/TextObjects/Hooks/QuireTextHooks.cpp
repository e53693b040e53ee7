/*
 * Connects the engine's callbacks for a document to the text object that owns it: line spacing,
 * marks of invisible characters, page surroundings, reading progress, edits, drawing brackets and
 * page insets. The hooks look up the owner from the document and run the engine's default before,
 * after or around their own work; the two page-drawing hooks use it only when there is no text or
 * no rectangle. Page decoration falls back to the background hook when the text draws nothing. The
 * multi-page hooks are laid over the basic ones, so the basic ones have to be installed first.
 */
#include "QuireTextHooks.h"

#include "OVBrush.h"
#include "OVDrawPrepMgr.h"
#include "OVDrawPrepSource.h"
#include "OVPageReserves.h"
#include "OVPen.h"
#include "OVQuireFactory.h"
#include "OVQuireGraphics.h"
#include "OVQuireText.h"
#include "OVRegion.h"
#include "OVTextProcessor.h"
#include "OVTextProcessorRegistry.h"
#include "OVWrapperCast.h"
#include "QuireConversions.h"
#include "QuireDevices.h"
#include "QuireDocuments.h"
#include "QuireLineBuilding.h"
#include "QuireLinePiece.h"
#include "QuirePagination.h"
#include "QuireParInfo.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::uint32_t kHooksPrintingAttribute = 0x200000;
constexpr std::int16_t kReadingVerb = 4;
constexpr std::int16_t kOpenDrawing = 0;
constexpr std::int16_t kCloseDrawing = 1;

// One setter serves the whole process. While it is null, the marks are drawn with only the
// device's colour changed.
QuireFillColorSetter gFillColorSetter = nullptr;

const quire_hook_record& Defaults(quire_document_ref document)
{
    return quire_get_globals(document)->default_hooks;
}

// An entry's engine default, when the globals have one (drawing entries have
// none without a platform).
template <class Proc, class... Args> void RunDefault(Proc proc, Args... args)
{
    if (proc)
        proc(args...);
}

// Lines of a text set tighter or looser as a whole.
std::int32_t LeadingAdjustment(std::int32_t documentLeading)
{
    // A leading of 1 is the neutral setting, and -1, 0 and 2 each give their distance from it: -2,
    // -1 and 1. Any other value changes nothing.
    switch (documentLeading) {
    case -1:
        return -2;
    case 0:
        return -1;
    case 2:
        return 1;
    default:
        return 0;
    }
}

OVTextInterface* InterfaceOf(OVQuireText* text)
{
    return static_cast<OVTextInterface*>(text);
}

// A graphics on the document's drawing context, at the document's scale;
// null when no bridge is installed.
std::unique_ptr<OVQuireGraphics> GraphicsFor(quire_document_ref document)
{
    // Both a missing factory and a factory that returns null give a null result, which callers
    // take as nothing to draw on. Otherwise the returned object owns the implementation.
    OVQuireFactory* factory = OVQuireFactory::Instance();
    if (!factory)
        return nullptr;
    OVGraphicsImp* imp = factory->CreateGraphics(document);
    if (!imp)
        return nullptr;
    return std::make_unique<OVQuireGraphics>(imp);
}

void PaintPageBackground(quire_document_ref document, const quire_rect* rects, std::int32_t count)
{
    if (quire_get_attributes(document) & kHooksPrintingAttribute)
        return;
    const std::unique_ptr<OVQuireGraphics> graphics = GraphicsFor(document);
    if (!graphics)
        return;
    // The rectangles below are scaled to the screen already.
    graphics->SetScale(kQuireActualSizeScale);
    const OVShape visible = ShapeFromQuireShape(quire_get_vis_area(document));
    // The region starts as the whole visible area and loses the part the page covers, so only the
    // surroundings are painted. With 800 points visible and a page from 100 to 700, the strips 0
    // to 100 and 700 to 800 remain.
    const std::unique_ptr<OVRegion> region = visible.CreateRegion();
    // The engine hands the rectangles already moved to where the page lies.
    const OVGenericRect<int> page = ShapeFromQuireRects(rects, count).GetBounds();
    const OVGenericRect<int> shown =
        ScaleRectToScreen(document, page).Intersection(visible.GetBounds());
    // A page scrolled out of view has an empty intersection, so nothing is subtracted and the
    // whole visible area is filled.
    if (shown.mWidth > 0 && shown.mHeight > 0)
        region->SubtractRect(shown);
    quire_color_words background{};
    quire_get_background_color(document, background.data());
    const OVColor color = FromQuireColor(background);
    graphics->DrawRegion(*region, OVPen(color), OVBrush(color));
}

void QuireRelaidNotice(quire_document_ref document, std::int32_t start, std::int32_t end)
{
    // The notice is registered without a document, so it has to look up the text for each call and
    // ignore documents that have none.
    if (OVQuireText* text = OVQuireText::FromDocument(document))
        text->NoteRelaid(start, end);
}

} // namespace

void InstallQuireTextHooks(quire_document_ref document)
{
    quire_hook_record hooks{};
    // The current record is read first so that the entries not replaced here keep their
    // procedures.
    quire_get_hooks(document, &hooks);
    hooks.adjust_line = QuireLineAdjustmentHook;
    hooks.draw_invisibles = QuireInvisiblesHook;
    hooks.draw_page_decoration = QuirePageBackgroundHook;
    hooks.text_changed = QuireTextChangedHook;
    quire_set_hooks(document, &hooks, true);
    quire_set_relaid_notice(QuireRelaidNotice);
}

void InstallMultiPageTextHooks(quire_document_ref document)
{
    quire_hook_record hooks{};
    quire_get_hooks(document, &hooks);
    // This takes the place of the background hook. Installing the basic hooks again afterwards
    // would put that one back and lose the header and footer drawing.
    hooks.draw_page_decoration = QuirePageDecorationHook;
    hooks.progress = QuireProgressHook;
    hooks.device_proc = QuireDrawingPrepHook;
    hooks.page_change = QuirePageReservesHook;
    quire_set_hooks(document, &hooks, true);
}

void QuireLineAdjustmentHook(quire_document_ref document, quire_line_builder* builder,
                             quire_line_piece* first, std::int32_t count, quire_rect* line_rect,
                             par_info* par)
{
    // The engine's own adjustment comes first, so the extra is added to the heights it leaves.
    RunDefault(Defaults(document).adjust_line, document, builder, first, count, line_rect, par);
    const OVQuireText* text = OVQuireText::FromDocument(document);
    if (!text || !first || !line_rect)
        return;
    // Only a negative paragraph extra counts here; a positive one adds nothing. A paragraph at -3
    // in a text with document leading 2 gives -3 + 1 = -2.
    std::int32_t extra = par && par->leading_extra < 0 ? par->leading_extra : 0;
    extra += LeadingAdjustment(text->GetQuireData().mDocumentLeading);
    if (extra == 0)
        return;
    // Each piece moves by the same amount as the line rectangle, so the pieces and their line keep
    // agreeing on the bottom edge.
    for (std::int32_t i = 0; i < count; ++i)
        first[i].rect.bottom += extra;
    line_rect->bottom += extra;
}

void QuireInvisiblesHook(quire_document_ref document, quire_style_walker* walker,
                         const std::uint8_t* text, std::int32_t start, std::int32_t count,
                         quire_draw_record* line, std::int32_t extra, std::int16_t mode)
{
    const auto drawMarks = Defaults(document).draw_invisibles;
    const OVQuireText* owner = OVQuireText::FromDocument(document);
    quire_globals* globals = quire_get_globals(document);
    quire_device* device = quire_current_device(globals);
    void* context = quire_current_context(globals);
    const quire_context_procs* procs = quire_get_context_procs();
    // The colour change needs both a way to save the context and a way to restore it. When either
    // is lacking, the marks are drawn in the colours already set.
    if (!owner || !device || !context || !procs || !procs->save_state || !procs->restore_state) {
        RunDefault(drawMarks, document, walker, text, start, count, line, extra, mode);
        return;
    }
    // The device's fill colour and the context's take the invisibles colour
    // for the marks alone.
    quire_color_words saved{};
    // Saving the context does not cover the device record, so its four colour words are kept here
    // and put back by hand after the marks.
    std::copy(device->color, device->color + 4, saved.begin());
    const quire_color_words marks = ToQuireColor(owner->GetInvisiblesColor());
    std::copy(marks.begin(), marks.end(), device->color);
    procs->save_state(context);
    if (gFillColorSetter)
        gFillColorSetter(context, owner->GetInvisiblesColor());
    RunDefault(drawMarks, document, walker, text, start, count, line, extra, mode);
    procs->restore_state(context);
    std::copy(saved.begin(), saved.end(), device->color);
}

void QuirePageBackgroundHook(quire_document_ref document, const quire_rect* rects,
                             std::int32_t count, std::int32_t page, const quire_point* offset,
                             std::int16_t mode, std::int32_t counter)
{
    if (!OVQuireText::FromDocument(document) || !rects || count <= 0) {
        RunDefault(Defaults(document).draw_page_decoration, document, rects, count, page, offset,
                   mode, counter);
        return;
    }
    try {
        PaintPageBackground(document, rects, count);
    } catch (...) {
        // A background left unpainted is redrawn with the next update.
    }
}

void QuirePageDecorationHook(quire_document_ref document, const quire_rect* rects,
                             std::int32_t count, std::int32_t page, const quire_point* offset,
                             std::int16_t mode, std::int32_t counter)
{
    OVQuireText* text = OVQuireText::FromDocument(document);
    if (!text || !rects || count <= 0) {
        RunDefault(Defaults(document).draw_page_decoration, document, rects, count, page, offset,
                   mode, counter);
        return;
    }
    std::int32_t drew = 0;
    try {
        // The engine hands the rectangles already moved to where the page
        // lies.
        const OVGenericRect<int> rect = ShapeFromQuireRects(rects, count).GetBounds();
        // A text that draws nothing, a missing graphics and an exception all leave this at 0,
        // which sends the page to the background hook below.
        if (const std::unique_ptr<OVQuireGraphics> graphics = GraphicsFor(document))
            drew = text->DrawPageDecoration(*graphics, page, rect, counter == -1);
    } catch (...) {
        drew = 0;
    }
    if (!drew)
        QuirePageBackgroundHook(document, rects, count, page, offset, mode, counter);
}

void QuireProgressHook(quire_document_ref document, std::int16_t verb, std::int32_t done,
                       std::int32_t total)
{
    RunDefault(Defaults(document).progress, document, verb, done, total);
    // Only the end of a read matters: verb 4 with 500 of 500 done goes on, while 250 of 500
    // returns here.
    if (done != total || verb != kReadingVerb)
        return;
    OVQuireText* text = OVQuireText::FromDocument(document);
    if (!text)
        return;
    try {
        OVTextProcessor::GetRegistry().InvalidateText(InterfaceOf(text));
    } catch (...) {
        // The processors find the text again on its next edit.
    }
}

void QuireTextChangedHook(quire_document_ref document, std::int32_t offset, std::int32_t delta)
{
    if (OVQuireText* text = OVQuireText::FromDocument(document)) {
        try {
            // The text's own offsets move before the processors are told, so a processor that asks
            // the text during the call sees positions that match the edit.
            text->AdjustOffsets(offset, delta);
            OVTextProcessor::GetRegistry().TextChanged(InterfaceOf(text), offset, delta);
        } catch (...) {
            // The engine's edit has happened; it must finish whatever the
            // program's bookkeeping did.
        }
    }
    RunDefault(Defaults(document).text_changed, document, offset, delta);
}

void QuireDrawingPrepHook(quire_document_ref document, std::int16_t verb, quire_device* device)
{
    const auto bracket = Defaults(document).device_proc;
    OVDrawPrepSource* source = OVDrawPrepSource::Instance();
    OVDrawPrepMgr* manager = source ? source->GetActiveDrawPrepMgr() : nullptr;
    const OVQuireText* text = OVQuireText::FromDocument(document);
    // A document without a text gets mode 0, which is outside the range 1 to 4 tested below, so it
    // is never prepared.
    const std::int16_t mode = text ? text->GetDrawMode(OVQuireText::kDrawBits) : 0;
    bool prepares = false;
    try {
        prepares = manager && !source->ShowsTwoPanes() && mode >= 1 && mode <= 4;
        // The view is entered before the engine's opening bracket and left after its closing one,
        // so the preparation encloses the engine's own device handling. Other verbs reach the
        // engine's default alone.
        if (prepares && verb == kOpenDrawing)
            OVDrawPrepMgr::EnterDraw(manager);
    } catch (...) {
        prepares = false;
    }
    RunDefault(bracket, document, verb, device);
    try {
        if (prepares && verb == kCloseDrawing)
            OVDrawPrepMgr::LeaveDraw(manager);
    } catch (...) {
        // The view ends its pass with its next drawing.
    }
}

void QuirePageReservesHook(quire_document_ref document, std::int32_t page, quire_rect* insets)
{
    // The default fills the insets first. Only top and bottom are then replaced, so left and right
    // stay as the engine set them.
    RunDefault(Defaults(document).page_change, document, page, insets);
    // The cast goes by the wrapper's actual type: a document whose wrapper does not implement the
    // reserves keeps the default insets.
    auto* reserves = CastByDynamicType<OVPageReserves>(OVQuireWrapper::FromDocument(document));
    if (!reserves || !insets)
        return;
    try {
        insets->top = reserves->GetTopReserve();
        insets->bottom = reserves->GetBottomReserve();
    } catch (...) {
        // The engine's insets stand.
    }
}

void RegisterQuireFillColorSetter(QuireFillColorSetter setter)
{
    // The last registration wins, and null turns the context colouring off again.
    gFillColorSetter = setter;
}
