#pragma once

#include <memory>

#include "app/urls/URLDocuments.h"

namespace weft {

class KlxDocument;

// An open document as a program URL acts on it, through its main window.
class KlxURLDocument : public URLDocument {
public:
    explicit KlxURLDocument(std::shared_ptr<KlxDocument> document) : document_(std::move(document)) {}

    Hypertext* hypertext() const override;
    void showWindows() override;
    void openTab(std::string const& view, Node* note) override;
    void scrollTo(Node* note) override;
    KlxDocument& document() const { return *document_; }

private:
    std::shared_ptr<KlxDocument> document_;
};

}  // namespace weft
