#pragma once

#include <functional>

namespace weft {

class KlxDocument;
class KlxWindowController;

// The File menu's file items, answered by the program's file handling: new and open make
// documents, save, save as and revert work on the document of the window the item was chosen
// in, close closes one window, asking to save where that is due, and quitting closes every
// document, each asked about once. Main thread only.
class FileCommands {
public:
    virtual ~FileCommands() = default;
    virtual void newDocument() = 0;
    virtual void openDocument() = 0;
    virtual void saveDocument(KlxDocument& document) = 0;
    virtual void saveDocumentAs(KlxDocument& document) = 0;
    virtual void revertDocumentToSaved(KlxDocument& document) = 0;
    virtual void performClose(KlxWindowController& window) = 0;
    // Done says whether every document closed; false when the user kept one open.
    virtual void closeAllDocuments(std::function<void(bool all)> done) = 0;
};

}  // namespace weft
