#pragma once

#include <memory>
#include <string>

#include "app/urls/URLDocuments.h"
#include "app/urls/KlxAppleScriptURL.h"
#include "model/collections/NodeVector.h"

namespace weft {

// Answers the program's URLs handed to it from outside. kelpforge://<document><path>?<query>
// brings the named document forward (opening a recent file of that name once the user agrees),
// opens a tab on the container, selects notes and may open an inspector pane.
// openkelpforge://<path> opens a document file, again once the user agrees. Main thread only.
class KlxAppleScriptManager {
public:
    // What the handler answers: errn 200 and "OK" once it acted; nothing when no document did.
    struct Reply {
        int errorNumber = 0;
        std::string directObject;
        bool ok() const { return errorNumber == 200; }
    };

    KlxAppleScriptManager(URLDocuments& documents, OpenConfirmation& confirmation);

    // Whether the text is a URL of one of the program's two schemes.
    static bool IsProgramURL(std::string const& text);

    Reply handleGetURLEvent(std::string const& text);
    void openKelpforge(KlxAppleScriptURL const& url);
    // The document the URL names; none when a recent file of that name is being opened instead.
    std::shared_ptr<URLDocument> openNamedDocumentWithReplyEvent(KlxAppleScriptURL const& url);
    bool recentFileWithReplyEvent(KlxAppleScriptURL const& url);
    std::shared_ptr<URLDocument> defaultDocument() const;
    void urlWithPath(std::string path, std::string const& query, URLDocument& document) const;
    // Each ";"-separated element: an all-digit identity of a note, else a path from the root.
    static NodeVector nodesFromString(std::string const& text, Hypertext* hypertext);
    static void replyOK(Reply& reply);

    std::shared_ptr<URLDocument> document() const { return document_.lock(); }

private:
    URLDocuments& documents_;
    OpenConfirmation& confirmation_;
    std::weak_ptr<URLDocument> document_;
    std::unique_ptr<KlxAppleScriptURL> theURL_;
};

}  // namespace weft
