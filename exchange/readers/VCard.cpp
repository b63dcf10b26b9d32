#include "exchange/readers/VCard.h"

#include <sstream>

#include "foundation/text/Parser.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"

namespace weft {

VCard::VCard(std::string text) : text_(std::move(text)) {
    std::istringstream in(text_);
    Parse(in);
}

void VCard::Parse(std::istream& in) {
    // Each physical line on its own: folded lines are not joined.
    std::string line;
    while (in.peek() != std::char_traits<char>::eof()) {
        line.clear();
        char c;
        while (in.get(c) && c != '\n' && c != '\r') line += c;
        if (line.empty()) continue;
        std::istringstream parts(line);
        std::string const left = ParseLeft(parts);
        std::string const right = ParseRight(parts);
        if (left.empty()) continue;
        if (left == "END") return;
        properties_[left] = right;
    }
}

std::string VCard::ParseLeft(std::istream& in) {
    std::string left;
    char c;
    while (in.get(c)) {
        if (c == ':') return left;
        if (c == '\n' || c == '\r') return {};
        if (c == '"')
            left += QuoteParser(in, '"').Token();
        else
            left += c;
    }
    return left;
}

std::string VCard::ParseRight(std::istream& in) {
    std::string right;
    char c;
    while (in.get(c) && c != '\n' && c != '\r') {
        if (c == '"')
            right += QuoteParser(in, '"').Token();
        else
            right += c;
    }
    return right;
}

std::string VCard::Value(std::string const& key) const {
    auto found = properties_.find(key);
    return found != properties_.end() ? found->second : std::string();
}

bool VCard::IsValid() const {
    return Value("BEGIN") == "VCARD";
}

std::string VCard::FullName() const {
    return Value("FN");
}

std::string VCard::Org() const {
    return Value("ORG");
}

std::string VCard::EMail() const {
    return FirstContaining("EMAIL");
}

std::string VCard::Telephone() const {
    std::string preferred = FirstContaining("TEL;", "type=pref");
    return preferred.empty() ? FirstContaining("TEL;") : preferred;
}

std::string VCard::HomeTelephone() const {
    std::string home = FirstContaining("TEL;", "type=HOME");
    return home.empty() ? FirstContaining("TEL;") : home;
}

std::string VCard::Address() const {
    return FirstContaining("ADR;");
}

std::string VCard::AIM() const {
    return FirstContaining("X-AIM");
}

std::string VCard::ABUID() const {
    std::string const raw = FirstContaining("X-ABUID");
    std::string id;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char const c = raw[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '\\' && i + 1 < raw.size()) {
            id += raw[++i];
            continue;
        }
        id += c;
    }
    return id;
}

std::string VCard::FirstContaining(std::string const& text) const {
    for (auto const& [key, value] : properties_)
        if (key.find(text) != std::string::npos) return value;
    return {};
}

std::string VCard::FirstContaining(std::string const& text, std::string const& also) const {
    for (auto const& [key, value] : properties_)
        if (key.find(text) != std::string::npos && key.find(also) != std::string::npos) return value;
    return {};
}

void VCard::For(Node* note) const {
    if (note == nullptr || !IsValid()) return;
    NodeText text(note);
    if (!text.HasText()) text.SetText(Parser::CRLF(text_));
    note->Set("RawData", text_);
    NodeName(note).SetName(FullName());
    note->Set("FullName", FullName());
    note->Set("Email", EMail());
    note->Set("Organization", Org());
    note->Set("Telephone", Telephone());
    note->Set("Address", Address());
    note->Set("AIM", AIM());
    if (Node* person = BuiltInPrototypes(note->GetHypertext()).HasPersonPrototype())
        NodeFacade(note).SetPrototype(person);
    else
        note->Set("KeyAttributes", "FullName;Organization;Address;Telephone;Email;URL;");
    std::string const id = ABUID();
    if (!id.empty()) note->Set("URL", "addressbook://" + id);
}

}  // namespace weft
