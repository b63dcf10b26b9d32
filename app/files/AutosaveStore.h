#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/document/KlxReadError.h"

namespace weft {

class Keyring;
class KlxDocument;

// The folder where the edits of documents without a file of their own (untitled ones, and
// those read from a file they are never written back to) are kept until the user saves or
// discards them, so that they outlive a crash. Each copy names the process that keeps it; a
// copy whose process is gone is recovered at the next launch. Main thread only.
class AutosaveStore {
public:
    // $XDG_STATE_HOME/Weftwander/autosave, else ~/.local/state/Weftwander/autosave.
    static std::filesystem::path DefaultFolder();

    explicit AutosaveStore(std::filesystem::path folder = DefaultFolder());

    std::filesystem::path const& folder() const { return folder_; }
    // A name for a new copy of this process's, in the folder, which is made when missing;
    // empty when it cannot be.
    std::string NewCopyPath() const;
    static void Remove(std::string const& copy);

    // Reads each copy that a process no longer running left, on a reader thread; each
    // arrives on the main thread untitled and edited, its copy now this process's. A copy
    // that cannot be read is given as its message with no document. Answers how many copies
    // are being read.
    int RecoverAll(std::shared_ptr<Keyring> keyring,
                   std::function<void(std::shared_ptr<KlxDocument>, KlxReadError)> each) const;

private:
    std::filesystem::path folder_;
};

}  // namespace weft
