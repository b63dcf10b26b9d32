#pragma once

#include <memory>
#include <string>

namespace weft {

class Node;

// Turns a text into another text, or a note into another note, before it is used: sort keys,
// the text functions of actions, export filters. The base is the identity.
class Transformer {
public:
    Transformer() = default;
    virtual ~Transformer() = default;

    virtual std::string operator()(std::string const& text) const { return text; }
    virtual Node* Do(Node* note) const { return note; }
    virtual Node const* Do(Node const* note) const { return note; }

    // "normal" or "" the identity, "lowercase" and "case-insensitive" lower case, "last word",
    // "original note"; any other name the identity. Names are compared with letter case.
    static std::unique_ptr<Transformer> Create(std::string const& name);
};

class TransformerLowerCase : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

class TransformerUpperCase : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

// Every word with its first ASCII letter in capitals, the words joined by single spaces.
class TransformerCapitalize : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

class TransformerFirstWord : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

class TransformerLastWord : public Transformer {
public:
    std::string operator()(std::string const& text) const override;
};

// For an alias, the note it stands for; otherwise the note itself.
class TransformerOriginal : public Transformer {
public:
    Node* Do(Node* note) const override;
    Node const* Do(Node const* note) const override;
};

}  // namespace weft
