#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/launch/TrustRecords.h"
#include "language/shell/RefusedCommands.h"

namespace weft {

class DocumentObject;
class KlxDocument;

// Asks the user, over the document's window, whether to trust the document so that its
// commands run. The program shows a dialog; tests answer themselves.
class TrustDialog {
public:
    enum class Answer { Trust, DontTrust };
    virtual ~TrustDialog() = default;
    // Tells answered once, on the main thread.
    virtual void ask(KlxDocument& document, std::string const& command,
                     std::function<void(Answer)> answered) = 0;
};

// Decides which documents run their commands. A document read from a file is untrusted
// unless the user trusted that file's present content before; at its first refused command
// its window asks once. "Trust" records the file and lets the document run its commands, and
// moves the passwords its file held to the keyring; should it be untrusted again later, the
// next refused command asks again. "Don't Trust" leaves it untrusted without asking again
// while it is open, until it is read again.
class DocumentTrust : public RefusedCommands, public std::enable_shared_from_this<DocumentTrust> {
public:
    explicit DocumentTrust(std::shared_ptr<TrustDialog> dialog) : dialog_(std::move(dialog)) {}

    // Trusts a document just read from a file the user trusted as it is now. Main thread.
    void applyRecorded(KlxDocument& document) const;

    // RefusedCommands: from any thread; the question is asked on the main thread.
    void Refused(Hypertext const& document, std::string const& command) override;

private:
    void ask(std::shared_ptr<DocumentObject> const& document, std::string const& command);
    // Lets the hypertext be asked about again.
    void forget(std::weak_ptr<Hypertext*> const& token);
    static bool Same(std::weak_ptr<Hypertext*> const& one, std::weak_ptr<Hypertext*> const& other);

    std::shared_ptr<TrustDialog> dialog_;
    TrustRecords records_;
    // The hypertexts asked about already (main thread only).
    std::vector<std::weak_ptr<Hypertext*>> asked_;
};

}  // namespace weft
