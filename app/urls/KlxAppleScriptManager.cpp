#include "app/urls/KlxAppleScriptManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "app/urls/KlxUICommand.h"
#include "model/collections/NodeFinder.h"
#include "model/collections/SelectionPolicy.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextSelection.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"
#include "platform/Log.h"

namespace weft {

namespace {

constexpr char kOpenScheme[] = "openkelpforge";
constexpr char kNoteScheme[] = "kelpforge";

// Kinds of file the program opens as documents, by extension.
bool IsDocumentFile(std::filesystem::path const& path) {
    std::string const extension = path.extension().string();
    if (extension != ".klx" && extension != ".xml" && extension != ".opml") return false;
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool AllDigits(std::string const& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

KlxAppleScriptManager::KlxAppleScriptManager(URLDocuments& documents, OpenConfirmation& confirmation)
    : documents_(documents), confirmation_(confirmation) {}

bool KlxAppleScriptManager::IsProgramURL(std::string const& text) {
    KlxAppleScriptURL const url(text);
    return url.valid() && (url.scheme() == kOpenScheme || url.scheme() == kNoteScheme);
}

KlxAppleScriptManager::Reply KlxAppleScriptManager::handleGetURLEvent(std::string const& text) {
    Reply reply;
    theURL_ = std::make_unique<KlxAppleScriptURL>(text);
    if (theURL_->scheme() == kOpenScheme) {
        openKelpforge(*theURL_);
        replyOK(reply);
    } else if (auto named = openNamedDocumentWithReplyEvent(*theURL_)) {
        document_ = named;
        urlWithPath(theURL_->path(), theURL_->query(), *named);
        named->showWindows();
        replyOK(reply);
    }
    platform::Log(platform::LogLevel::Info, text + (reply.ok() ? ": OK" : ": no document"));
    return reply;
}

void KlxAppleScriptManager::openKelpforge(KlxAppleScriptURL const& url) {
    std::string path = url.path();
    if (path.empty()) return;
    if (path.starts_with("/~")) {
        char const* home = std::getenv("HOME");
        path = std::string(home != nullptr ? home : "") + path.substr(2);
    }
    // A file named from outside opens only as a document, and only once the user agrees.
    if (!IsDocumentFile(path)) {
        platform::Log(platform::LogLevel::Warning, "Not a document to open: " + path);
        return;
    }
    confirmation_.confirm(path, [this, path](bool open) {
        if (!open) return;
        documents_.openDocument(path, [](std::shared_ptr<URLDocument> opened) {
            if (opened) platform::Log(platform::LogLevel::Info, "loaded");
        });
    });
}

std::shared_ptr<URLDocument> KlxAppleScriptManager::openNamedDocumentWithReplyEvent(
    KlxAppleScriptURL const& url) {
    std::string const& name = url.docname();
    if (name.empty()) return defaultDocument();
    for (auto const& open : documents_.documents()) {
        Hypertext* hypertext = open->hypertext();
        if (hypertext != nullptr && hypertext->IsValid() && hypertext->Root()->Name() == name) return open;
    }
    if (recentFileWithReplyEvent(url)) return nullptr;
    return defaultDocument();
}

bool KlxAppleScriptManager::recentFileWithReplyEvent(KlxAppleScriptURL const& url) {
    bool any = false;
    for (std::string const& recent : documents_.recentDocuments()) {
        std::filesystem::path const file(recent);
        if (file.stem().string() != url.docname()) continue;
        if (!IsDocumentFile(file)) continue;
        any = true;
        confirmation_.confirm(recent, [this, recent, path = url.path(), query = url.query()](bool open) {
            if (!open) return;
            documents_.openDocument(recent, [this, path, query](std::shared_ptr<URLDocument> opened) {
                if (!opened) return;
                document_ = opened;
                urlWithPath(path, query, *opened);
                opened->showWindows();
            });
        });
    }
    return any;
}

std::shared_ptr<URLDocument> KlxAppleScriptManager::defaultDocument() const {
    auto open = documents_.documents();
    return open.empty() ? nullptr : open.front();
}

void KlxAppleScriptManager::urlWithPath(std::string path, std::string const& query,
                                        URLDocument& document) const {
    if (path.starts_with('/')) path.erase(0, 1);
    KlxUICommand const command(query);
    Hypertext* hypertext = document.hypertext();
    if (command.hasCommand(KlxUICommand::kInspect)) documents_.inspect(command.pane(), hypertext);
    if (command.hasCommand(KlxUICommand::kView)) {
        if (hypertext == nullptr || !hypertext->IsValid()) return;
        Node* note = path.empty() ? hypertext->Root() : HTPath::Get(hypertext->Root(), path);
        if (note != nullptr) document.openTab(command.view(), note);
    }
    if (command.hasCommand(KlxUICommand::kSelect)) {
        NodeVector const notes = nodesFromString(command.selection(), hypertext);
        StSelectionFromOutside const fromLink;
        if (hypertext != nullptr) HypertextSelection(hypertext).Select(notes);
        document.scrollTo(notes.empty() ? nullptr : notes.First());
    }
}

NodeVector KlxAppleScriptManager::nodesFromString(std::string const& text, Hypertext* hypertext) {
    NodeVector notes;
    if (hypertext == nullptr) return notes;
    for (std::string const& element : ArgList(text, ';')) {
        Node* note = nullptr;
        if (AllDigits(element)) {
            unsigned long long const id = std::strtoull(element.c_str(), nullptr, 10);
            if (id <= UINT32_MAX) note = NodeFinder(hypertext).Find(static_cast<std::uint32_t>(id));
        }
        if (note == nullptr) note = HTPath::Get(hypertext->Root(), element);
        if (note != nullptr) notes.push_back(note);
    }
    return notes;
}

void KlxAppleScriptManager::replyOK(Reply& reply) {
    reply.errorNumber = 200;
    reply.directObject = "OK";
}

}  // namespace weft
