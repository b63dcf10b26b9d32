#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

namespace weft {

class Hypertext;

// Runs commands for a document: each call starts its own process in its own process group,
// feeds it its input on standard input while collecting standard output and standard error
// together, and waits for it at most the time-out, after which the whole group is killed and
// what was collected so far is the answer. A document the user has not trusted runs nothing.
class Shell {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{60'000};

    explicit Shell(std::chrono::milliseconds timeout = kDefaultTimeout) : timeout_(timeout) {}
    virtual ~Shell() = default;

    // Run(document, command, "", "~", out).
    virtual void Run(Hypertext const* document, std::string const& command, std::ostream& out);
    // /bin/sh runs the trimmed command line in the directory (a leading "~" is the home
    // folder) with the input on its standard input; all it writes is appended to out. True
    // when it ran to its end and exited with 0; false when refused, not started or timed out.
    virtual bool Run(Hypertext const* document, std::string const& command, std::string const& input,
                     std::string const& directory, std::ostream& out);
    // Starts a program found on the search path with these arguments (the first names the
    // program), no shell in between; the input goes to its standard input.
    virtual void RunProgram(Hypertext const* document, std::vector<std::string> const& arguments,
                            std::string const& input, std::string const& directory, std::ostream& out);

private:
    // what names the command in the log.
    bool Spawn(std::vector<std::string> const& arguments, std::string const& input,
               std::string const& directory, std::string const& what, std::ostream& out) const;

    std::chrono::milliseconds timeout_;
};

}  // namespace weft
