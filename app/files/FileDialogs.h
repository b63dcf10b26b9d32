#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace weft {

// What the user is asked and told about files: the open and save choosers, the question
// before edits would be lost, and failures. Each answer comes later, on the main thread.
// Dialogs in the program, fakes in tests.
class FileDialogs {
public:
    enum class CloseAnswer { Save, DontSave, Cancel };
    using Chosen = std::function<void(std::optional<std::string> path)>;

    virtual ~FileDialogs() = default;
    // A document file to open, or none when the user cancels.
    virtual void chooseFileToOpen(Chosen chosen) = 0;
    // Where to save the document, starting in the folder (empty: the chooser's own) with the
    // name; none when the user cancels.
    virtual void chooseFileToSave(std::string const& folder, std::string const& name, Chosen chosen) = 0;
    // Whether to save the named document's edits before it closes.
    virtual void askToSaveChanges(std::string const& documentName,
                                  std::function<void(CloseAnswer)> answer) = 0;
    virtual void showError(std::string const& title, std::string const& message) = 0;
    // Whether to reopen the named document, whose unsaved edits a run that ended without
    // closing it left, or to discard them.
    virtual void askToRecover(std::string const& documentName, std::function<void(bool recover)> answer) = 0;
};

// The files the user opened and saved lately, shared with the desktop.
class RecentFiles {
public:
    virtual ~RecentFiles() = default;
    virtual void add(std::string const& path) = 0;
    // The local files on the list, most recent first.
    virtual std::vector<std::string> paths() const = 0;
};

}  // namespace weft
