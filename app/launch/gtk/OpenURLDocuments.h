#pragma once

#include "app/urls/URLDocuments.h"

namespace weft {

class DocumentController;

// The document controller's documents as the URL handler acts on them; an inspector request
// goes to the shared inspector. Main thread only.
class OpenURLDocuments : public URLDocuments {
public:
    explicit OpenURLDocuments(DocumentController& files) : files_(files) {}

    std::vector<std::shared_ptr<URLDocument>> documents() const override;
    std::vector<std::string> recentDocuments() const override;
    void openDocument(std::string const& path,
                      std::function<void(std::shared_ptr<URLDocument>)> opened) override;
    void inspect(std::string const& pane, Hypertext* hypertext) override;

private:
    DocumentController& files_;
};

}  // namespace weft
