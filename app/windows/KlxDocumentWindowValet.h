#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "formats/document/VeskaRequests.h"
#include "model/document/UtilityWindow.h"

namespace weft {

class KlxTextWindowController;
class Node;
class TextWindowRegistry;
class WindowDocument;

// Keeps a document's secondary windows so that the document can close, raise and save them:
// one utility window per note, and the text windows in the order they came. Windows are held
// strongly while recorded. Main thread only.
class KlxDocumentWindowValet {
public:
    KlxDocumentWindowValet() = default;
    KlxDocumentWindowValet(KlxDocumentWindowValet const&) = delete;
    KlxDocumentWindowValet& operator=(KlxDocumentWindowValet const&) = delete;

    // A second window for the note replaces the first in the record; the first stays open.
    void add(std::shared_ptr<UtilityWindow> window, Node const* note);
    // Drops whichever window is recorded for the note.
    void remove(UtilityWindow const* window, Node const* note);
    std::vector<std::shared_ptr<UtilityWindow>> windows() const;

    // Reopens one text window recorded with the document, kept by the registry; the program
    // installs it once, as the windows themselves are GTK's.
    using TextWindowReopener = std::function<void(WindowDocument& document, TextWindowRegistry& registry,
                                                  UtilityWindowRequest const& request)>;
    static void SetTextWindowReopener(TextWindowReopener reopener);
    // Each recorded text window, in stored order; none without a reopener.
    static void ReopenTextWindows(WindowDocument& document, TextWindowRegistry& registry,
                                  UtilityWindowsRequest const& recorded);

    void addTextWindow(std::shared_ptr<KlxTextWindowController> controller);
    void removeTextWindow(KlxTextWindowController const* controller);
    std::vector<std::shared_ptr<KlxTextWindowController>> const& textWindows() const { return textWindows_; }

    // Closes the windows of the note and of every note inside it.
    void willDelete(Node const* note);
    void closeAll();
    // Orders every utility window below the window; answers whether there were any.
    bool bringToFront(UtilityWindow const& window);

private:
    std::unordered_map<Node const*, std::shared_ptr<UtilityWindow>> utilityWindows_;
    std::vector<std::shared_ptr<KlxTextWindowController>> textWindows_;
};

}  // namespace weft
