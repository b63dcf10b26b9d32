#pragma once

#include <memory>
#include <string>

namespace weft {

class Hypertext;

// Hears of every command refused because its document is not trusted, on the thread that ran
// it, so the program can ask the user whether to trust the document. Until one is installed
// a refusal is only logged.
class RefusedCommands {
public:
    virtual ~RefusedCommands() = default;
    // The document is alive for the length of the call only.
    virtual void Refused(Hypertext const& document, std::string const& command) = 0;

    // Logs the refusal and tells the installed listener; a refusal without a document is
    // only logged.
    static void Tell(Hypertext const* document, std::string const& command);
    // None puts the log-only default back.
    static void Install(std::shared_ptr<RefusedCommands> listener);
};

}  // namespace weft
