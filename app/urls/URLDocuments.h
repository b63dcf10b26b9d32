#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace weft {

class Hypertext;
class Node;

// An open document as a program URL acts on it. Main thread only.
class URLDocument {
public:
    virtual ~URLDocument() = default;
    virtual Hypertext* hypertext() const = 0;
    virtual void showWindows() = 0;
    // A tab on the note in the named view, in the main window.
    virtual void openTab(std::string const& view, Node* note) = 0;
    virtual void scrollTo(Node* note) = 0;
};

// The program's documents as the URL handler needs them. Main thread only.
class URLDocuments {
public:
    virtual ~URLDocuments() = default;
    // The open documents, in the order the program keeps them.
    virtual std::vector<std::shared_ptr<URLDocument>> documents() const = 0;
    // The files opened lately, most recent first.
    virtual std::vector<std::string> recentDocuments() const = 0;
    // Opens the file and shows it; opened is told later with the document, or none.
    virtual void openDocument(std::string const& path,
                              std::function<void(std::shared_ptr<URLDocument>)> opened) = 0;
    // The shared inspector shows the pane or tab the keyword names.
    virtual void inspect(std::string const& pane, Hypertext* hypertext) = 0;
};

// Asks the user whether a file named by a URL from outside may be opened, naming its path.
class OpenConfirmation {
public:
    virtual ~OpenConfirmation() = default;
    // Told on the main thread, once the user has answered.
    virtual void confirm(std::string const& path, std::function<void(bool open)> answer) = 0;
};

}  // namespace weft
