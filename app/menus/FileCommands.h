#pragma once

namespace weft {

class KlxDocument;
class KlxWindowController;

// The File menu's file items, answered by the program's file handling: new and open make
// documents, save, save as and revert work on the document of the window the item was chosen
// in, and close closes one window, asking to save where that is due. Main thread only.
class FileCommands {
public:
    virtual ~FileCommands() = default;
    virtual void newDocument() = 0;
    virtual void openDocument() = 0;
    virtual void saveDocument(KlxDocument& document) = 0;
    virtual void saveDocumentAs(KlxDocument& document) = 0;
    virtual void revertDocumentToSaved(KlxDocument& document) = 0;
    virtual void performClose(KlxWindowController& window) = 0;
};

}  // namespace weft
