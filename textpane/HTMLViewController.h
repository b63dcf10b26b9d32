#pragma once

#include <memory>
#include <string>

#include "foundation/graphics/PColor.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NoteHandle.h"
#include "platform/OperationQueue.h"
#include "textpane/ExportedHTML.h"
#include "textpane/HTMLViewShader.h"
#include "textpane/PageExporter.h"

namespace weft {

// The read-only text view the source is shown in.
class HTMLSourceView {
public:
    virtual ~HTMLSourceView() = default;
    virtual void clear() = 0;
    // The monospaced font and the insets of the source.
    virtual void prepare() = 0;
    virtual void append(std::string const& text, PColor const& color) = 0;
    virtual void focus() = 0;
};

// The HTML source of the selected note, each piece coloured by the kind of template element
// that wrote it, under a veil when there is no single note with an export template. Each
// export runs on the pane's own queue of one and is never cancelled; its pieces are shown by
// a hop to the main thread that the export waits for.
class HTMLViewController : public std::enable_shared_from_this<HTMLViewController> {
public:
    static std::shared_ptr<HTMLViewController> Make(std::shared_ptr<HTMLSourceView> view,
                                                    PageExporterMaker makeExporter,
                                                    std::shared_ptr<platform::UndoManager> undo);
    HTMLViewController(std::shared_ptr<HTMLSourceView> view, PageExporterMaker makeExporter);
    ~HTMLViewController();

    void updateFor(NodeVector const& notes);
    bool hasExportTemplate(Node const* note) const;
    void getHTMLFor(Node* note);
    // Keeps an exported piece with its element's colour; on the export's thread.
    void add(std::string const& text, int elementType);
    static PColor colorFor(int elementType);
    HTMLViewShader& helpView() { return *helpView_; }
    // The view is going: an export still running shows nothing.
    void willClose() { view_.reset(); }

private:
    // Exports the note into the pieces to render, on the queue's thread; false when the note
    // is gone or has no exporter.
    bool exportPieces(Hypertext* document, NoteHandle const& note);
    void render();

    std::shared_ptr<HTMLSourceView> view_;
    PageExporterMaker makeExporter_;
    std::unique_ptr<HTMLViewShader> helpView_;
    ExportedHTML rendered_;
    std::unique_ptr<platform::OperationQueue> queue_;
};

}  // namespace weft
