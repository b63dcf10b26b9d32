/*
 * Shows a note's export as coloured source, or raises the veil that tells why there is none.
 * updateFor chooses between them; for an export, the queue's thread collects pieces through
 * MyHTMLView and add, then render passes them to the view on the main thread. Both threads use the
 * same collected pieces, so the queue runs one export at a time and each waits for its render
 * before the next begins.
 */
#include "textpane/HTMLViewController.h"

#include <chrono>

#include "export/NodeExport.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHandle.h"
#include "model/nodes/NotePass.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "textpane/MyHTMLView.h"

namespace weft {

namespace {
// How long an export waits for the main thread to show its pieces.
constexpr std::chrono::seconds kRenderWait{5};
}  // namespace

// Text that comes without an element gets type 0, which colorFor paints black.
void MyHTMLView::Add(ExportElement const* element, std::string const& text) {
    controller_->add(text, element != nullptr ? element->Type() : 0);
}

std::shared_ptr<HTMLViewController> HTMLViewController::Make(std::shared_ptr<HTMLSourceView> view,
                                                             PageExporterMaker makeExporter,
                                                             std::shared_ptr<platform::UndoManager> undo) {
    // The veil needs a weak reference to the controller, which can be had only once a shared
    // pointer owns it, so it can't be made in the constructor. Controllers made without this step
    // have no veil for updateFor to use.
    auto made = std::make_shared<HTMLViewController>(std::move(view), std::move(makeExporter));
    made->helpView_ = std::make_unique<HTMLViewShader>(made, std::move(undo));
    return made;
}

HTMLViewController::HTMLViewController(std::shared_ptr<HTMLSourceView> view, PageExporterMaker makeExporter)
    : view_(std::move(view)), makeExporter_(std::move(makeExporter)) {}

HTMLViewController::~HTMLViewController() = default;

PColor HTMLViewController::colorFor(int elementType) {
    switch (elementType) {
        case 1:
            return PColor(0, 0, 0xCCCC);
        case 2:
            return PColor(0x8000, 0, 0);
        case 3:
            return PColor(0x3000, 0x6000, 0x9000);
        case 4:
            return PColor(0x6000, 0x6000, 0x6000);
        default:
            return PColor(0, 0, 0);
    }
}

bool HTMLViewController::hasExportTemplate(Node const* note) const {
    if (note == nullptr) return false;
    std::string const name = NodeFacade(note).GetString("HTMLExportTemplate");
    // A note that names a template which can't be found counts as having none, so the veil offers
    // the choice again.
    return !name.empty() && NodeExport(note).HTPath(name) != nullptr;
}

void HTMLViewController::updateFor(NodeVector const& notes) {
    // The old source goes first, so none of it remains under the veil.
    view_->clear();
    Node* note = notes.size() == 1 ? notes.First() : nullptr;
    if (note != nullptr && hasExportTemplate(note)) {
        helpView_->hide();
        view_->prepare();
        view_->clear();
        getHTMLFor(note);
        view_->focus();
    } else if (note != nullptr) {
        // This exporter serves only to list the template names for the pop-up; the export itself
        // makes its own on the queue's thread.
        auto exporter = makeExporter_ ? makeExporter_(HypertextFacade(note).GetHypertext()) : nullptr;
        helpView_->needsTemplate(note, exporter ? exporter->TemplateNames() : std::vector<std::string>{});
    } else {
        helpView_->shade(notes.size());
    }
}

// The operation keeps the pane alive until it has run; the note is looked up again on the
// queue's thread and held by a pass while it is exported, so deleting it meanwhile only takes
// it out of reach.
void HTMLViewController::getHTMLFor(Node* note) {
    Hypertext* document = note != nullptr ? HypertextFacade(note).GetHypertext() : nullptr;
    if (document == nullptr || !makeExporter_) return;
    // The queue is made at the first export, so a pane that only ever shows its veil has none.
    if (!queue_) queue_ = std::make_unique<platform::OperationQueue>(1, "org.weftwander.htmlSource");
    // The lambda is mutable so that its reference to the pane can be moved out in the last step.
    queue_->Add([self = shared_from_this(), document, handle = NoteHandle(note)]() mutable {
        // Rendering is skipped when the note is gone or no exporter could be made, so the view
        // stays as updateFor left it.
        if (self->exportPieces(document, handle) &&
            !platform::RunOnMainWithTimeout(kRenderWait, [&self] { self->render(); }))
            platform::Log(platform::LogLevel::Warning,
                          "HTML source: the main thread did not show the export in time");
        // The pane may be released with this reference: that happens on the main thread,
        // never on the queue the pane owns.
        platform::RunOnMain([keep = std::move(self)] {});
    });
}

bool HTMLViewController::exportPieces(Hypertext* document, NoteHandle const& handle) {
    NotePass pass(document, handle);
    if (pass.Notes().empty()) return false;
    auto exporter = makeExporter_(document);
    if (!exporter) return false;
    // Drops the pieces of the previous export, which would otherwise come before the new ones.
    rendered_.Clear();
    MyHTMLView pieces(shared_from_this());
    exporter->ExportOne(pass.Notes().First(), &pieces);
    return true;
}

void HTMLViewController::add(std::string const& text, int elementType) {
    rendered_.Add(text, colorFor(elementType));
}

void HTMLViewController::render() {
    // After willClose there is no view, and the pieces are thrown away.
    if (!view_) {
        rendered_.Clear();
        return;
    }
    // Exports may queue up behind one another; clearing here makes each replace the source shown
    // before it instead of adding to it.
    view_->clear();
    rendered_.RenderTo([this](RenderedHTMLElement const& piece) { view_->append(piece.str, piece.color); });
}

}  // namespace weft
