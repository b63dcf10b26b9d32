/*
 * Adapts the document controller to the interface the URL handler works with, wrapping open
 * documents as URL documents and passing the other requests on.
 */
#include "app/launch/gtk/OpenURLDocuments.h"

#include "app/document/KlxDocument.h"
#include "app/files/DocumentController.h"
#include "app/urls/KlxURLDocument.h"
#include "inspectors/InspectorController.h"

namespace weft {

// The wrappers are made anew on each call, so two calls give different pointers for the same
// document.
std::vector<std::shared_ptr<URLDocument>> OpenURLDocuments::documents() const {
    std::vector<std::shared_ptr<URLDocument>> documents;
    for (auto const& document : files_.documents())
        documents.push_back(std::make_shared<KlxURLDocument>(document));
    return documents;
}

std::vector<std::string> OpenURLDocuments::recentDocuments() const {
    return files_.recentDocuments();
}

void OpenURLDocuments::openDocument(std::string const& path,
                                    std::function<void(std::shared_ptr<URLDocument>)> opened) {
    files_.openDocument(path, [opened = std::move(opened)](std::shared_ptr<KlxDocument> document) {
        // A document that could not be opened is passed on as null, so the caller still hears of
        // the failure.
        if (opened) opened(document ? std::make_shared<KlxURLDocument>(std::move(document)) : nullptr);
    });
}

void OpenURLDocuments::inspect(std::string const& pane, Hypertext* hypertext) {
    InspectorController::sharedInspector()->inspect(pane, hypertext);
}

}  // namespace weft
