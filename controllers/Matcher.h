#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace weft {

class Node;

// Chooses, among the names of the notes a view shows, the one that best matches a few typed
// characters: a match at the start of a name and short jumps between the typed characters
// cost least. Names are lower-cased byte by byte (ASCII only) and compared as bytes, but a
// typed character is never matched in pieces. Made for one lookup; the notes are not owned.
class Matcher {
public:
    // What a candidate that does not match at all scores.
    static constexpr std::uint32_t kNoMatch = 99999999;

    Matcher() = default;
    virtual ~Matcher() = default;
    Matcher(Matcher const&) = delete;
    Matcher& operator=(Matcher const&) = delete;

    // Adds the note's lower-cased display name; a later note of the same name is ignored.
    virtual void Add(Node* note);
    // Adds a name without a note and answers its entry.
    virtual Node*& Add(std::string const& name);
    virtual void Clear();
    // The best-scoring candidate for the typed text (expected in lower case); empty when
    // nothing matches. Ties keep the earlier candidate and make the match unconfident.
    virtual std::string Find(std::string const& typed);
    // The note of the best match; none for empty text or when nothing matches.
    virtual Node* Choice(std::string const& typed);
    // Whether the last Find found one best match rather than a tie.
    virtual bool IsConfident() const { return confidentMatch_; }
    // The candidate's penalty for the typed text: 0 for equal texts, lower is better.
    virtual std::uint32_t Score(std::string const& candidate, std::string const& typed);

    // Lower-cases ASCII letters and leaves every other byte as it is.
    static std::string Lowered(std::string text);

private:
    std::vector<std::string> names_;
    std::map<std::string, Node*> notesByName_;
    bool confidentMatch_ = true;
};

}  // namespace weft
