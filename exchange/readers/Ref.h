#pragma once

#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/collections/NodeVector.h"
#include "model/expressions/SetList.h"

namespace weft {

class Node;

// Where a reference manager's records come from: the reference with an identifier, as plain or
// rich text, in a format the manager knows ("RIS" among them). Nothing is installed by default;
// an empty answer means no reference.
class ReferenceProvider {
public:
    virtual ~ReferenceProvider() = default;
    virtual std::string Reference(std::string const& identifier, bool rich, std::string const& format) = 0;
};

// One bibliographic reference in RIS form, written into a note's reference attributes. The text
// is decoded as its byte-order mark or its bytes tell (ImportedText); blank lines before the
// reference, and a preamble before its TY line, are passed over.
class Ref {
public:
    explicit Ref(std::string text = {});
    // The references of a text that may hold several, each from its TY line to the next, as
    // UTF-8; a text without a TY line is one reference.
    static std::vector<std::string> Records(std::string const& text);
    // Fills the note from the text's first valid reference, and a new note after it in its
    // container from each further one; answers the notes filled, none when none is valid.
    static NodeVector ImportAll(std::string const& text, Node* note);
    virtual ~Ref() = default;
    Ref(Ref const&) = delete;
    Ref& operator=(Ref const&) = delete;

    // Installs the reference manager; null removes it.
    static void InstallProvider(std::shared_ptr<ReferenceProvider> provider);
    // Fills a note that links to a reference manager's record and holds no reference yet; true
    // when the manager was asked. Without a manager nothing changes.
    static bool Import(Node* note);

    // Writes the reference into the note; nothing for a null note or an invalid reference.
    virtual void Set(Node* note) const;
    // Asks the reference manager for the note's record and fills the note; true when a RIS
    // answer was read and set.
    virtual bool FromBookends(Node* note);
    virtual bool IsValid() const { return valid_; }
    virtual void clear();

    virtual std::string Type() const { return Lookup("TY"); }
    virtual std::string Authors() const { return authors_.ToString(";"); }
    virtual std::string Author2() const { return Lookup("A2"); }
    virtual std::string Author3() const { return Lookup("A3"); }
    virtual std::string Author4() const { return Lookup("A4"); }
    virtual std::string Title() const { return Lookup("T1"); }
    virtual std::string ArticleTitle() const { return Lookup("TI"); }
    virtual std::string BookTitle() const;
    virtual std::string Year() const { return Lookup("PY"); }
    virtual std::string City() const { return Lookup("CY"); }
    virtual std::string Publisher() const { return Lookup("PB"); }
    virtual std::string Keywords() const { return keywords_.ToString(";"); }
    virtual std::string CallNumber() const { return Lookup("CN"); }
    virtual std::string Edition() const { return Lookup("ET"); }
    virtual std::string URL() const { return Lookup("UR"); }
    virtual std::string Volume() const { return Lookup("VL"); }
    virtual std::string AccessDate() const { return Lookup("Y2"); }
    virtual std::string ISBN() const { return Lookup("SN"); }
    virtual std::string DOI() const { return Lookup("DO"); }
    virtual std::string Journal() const { return Lookup("JA"); }
    virtual std::string Issue() const { return Lookup("IS"); }
    virtual std::string Pages() const { return Lookup("SP"); }

    // At least five characters: an upper-case letter, a letter or digit, two spaces.
    virtual bool IsValidRIS(std::string const& line) const;
    virtual std::string GetTag(std::string const& line) const { return line.substr(0, 2); }
    // From the seventh character on, trimmed.
    virtual std::string GetValue(std::string const& line) const;
    virtual bool IsEndTag(std::string const& tag) const { return tag == "ER"; }
    virtual std::string Lookup(std::string const& tag) const;
    // The text after the last "/" of the note's URL.
    virtual std::string GetBookendsID(Node* note) const;
    // Characters up to a line break; white space right after the break goes with it.
    virtual std::string Get(std::istream& in) const;

private:
    void Read();

    std::string text_;
    bool valid_ = false;
    SetList authors_;
    SetList keywords_;
    std::map<std::string, std::string> tags_;
};

}  // namespace weft
