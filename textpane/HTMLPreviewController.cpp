/*
 * Previews the first note's exported page without holding up the main thread. updateFor queues an
 * export, the queue's thread writes the page, and a hop to the main thread loads it. The
 * operations share a closing flag with the pane and hold the view weakly, so they never touch the
 * pane itself.
 */
#include "textpane/HTMLPreviewController.h"

#include <glib.h>

#include <cassert>

#include "model/changes/StChanges.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHandle.h"
#include "model/nodes/NotePass.h"
#include "platform/MainQueue.h"
#include "views/map/WebAddress.h"

namespace weft {

HTMLPreviewController::HTMLPreviewController(std::shared_ptr<HTMLPreviewView> view,
                                             PageExporterMaker makeExporter)
    : view_(std::move(view)), makeExporter_(std::move(makeExporter)) {
    assert(platform::IsMainThread());
}

HTMLPreviewController::~HTMLPreviewController() {
    // Covers a pane destroyed without being closed; closing a second time does no harm, as the
    // flag stays set and the queue is already empty.
    willClose();
}

std::string HTMLPreviewController::FileURI(std::string const& path) {
    std::string expanded = path;
    if (!expanded.empty() && expanded[0] == '~')
        expanded = std::string(g_get_home_dir()) + expanded.substr(1);
    // GLib answers null for a path that isn't absolute, which becomes an empty address, meaning no
    // base. g_free accepts null.
    gchar* uri = g_filename_to_uri(expanded.c_str(), nullptr, nullptr);
    std::string const result = uri != nullptr ? uri : "";
    g_free(uri);
    return result;
}

// The export runs off the main thread on the note looked up again there by its handle and
// held by a pass meanwhile, so deleting it on the main thread only takes it out of reach; the
// page hops back only while the pane is open.
void HTMLPreviewController::updateFor(NodeVector const& notes) {
    // The page is left alone while the view has the focus or can't be seen.
    if (view_->isFirstResponder() || !view_->isShowing()) return;
    if (notes.size() == 0) {
        view_->loadHTML("", "");
        return;
    }
    Hypertext* document = HypertextFacade(notes.First()).GetHypertext();
    if (document == nullptr) return;
    NoteHandle handle(notes.First());
    std::weak_ptr<HTMLPreviewView> view = view_;
    queue_.Add([document, handle, view, closing = closing_, make = makeExporter_] {
        if (*closing || !make) return;
        std::string page, file;
        {
            // The inner block lets go of the note before the hop to the main thread, which needs
            // only the two strings.
            NotePass pass(document, handle);
            if (pass.Notes().empty()) return;
            Node* note = pass.Notes().First();
            auto exporter = make(document);
            if (!exporter) return;
            StChanges batch(note);
            page = exporter->ExportOne(note, nullptr);
            file = exporter->FileFor(note);
        }
        if (*closing) return;
        // The flag is tested again inside the hop, since the pane may close between posting the
        // page and loading it.
        platform::RunOnMain([view, closing, page = std::move(page), base = FileURI(file)] {
            if (*closing) return;
            if (auto shown = view.lock()) shown->loadHTML(page, base);
        });
    });
}

void HTMLPreviewController::willClose() {
    *closing_ = true;
    // With the flag already up, a running export drops its page at the next check, so the wait
    // covers only the work in hand.
    queue_.CancelAll();
    queue_.WaitUntilAllFinished();
}

HTMLPreviewController::Navigation HTMLPreviewController::decideNavigation(bool startedByPane,
                                                                          bool clickedLink,
                                                                          std::string const& uri) {
    if (startedByPane) return Navigation::kAllow;
    if (clickedLink && IsWebAddress(uri)) return Navigation::kOpenInBrowser;
    return Navigation::kRefuse;
}

std::vector<std::string> HTMLPreviewController::contextMenuItems(std::vector<std::string> defaults) {
    defaults.push_back("Print");
    return defaults;
}

}  // namespace weft
