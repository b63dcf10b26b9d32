/*
 * Reads, sets and invents names for a note, handing the stored and displayed names to the note
 * itself. MakeName takes the note's text through NameFromText, which cuts it to one line or
 * sentence and, if that is still too long, to whole words with an ellipsis. Copies are numbered
 * from the name alone, without a look at the siblings, so the result may already be in use.
 */
#include "model/nodes/NodeName.h"

#include <cstdlib>
#include <sstream>

#include "foundation/text/Parser.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

// Longest name, in bytes, taken whole from the text.
constexpr std::size_t kLongestName = 511;

}  // namespace

std::string NodeName::Name() const {
    return GetNode()->Name();
}

std::string NodeName::DisplayName() const {
    return GetNode()->DisplayName();
}

std::string NodeName::DocumentName() const {
    return NodeFacade(GetRoot()).GetString("Name");
}

void NodeName::SetName(std::string const& name) const {
    GetNode()->SetName(name);
}

std::string NodeName::MakeName() const {
    return NameFromText(NodeText(GetNode()).GetText());
}

std::string NodeName::NameFromText(std::string const& text) {
    std::string sentence = Parser::Trim(text);
    std::size_t const stop = sentence.find_first_of("\r\n\t.");
    // A full stop stays in the name while a line break or tab is dropped: "Call home. Then rest"
    // gives "Call home.". The first stop counts even inside a number, so "3.5 miles" gives "3.".
    if (stop != std::string::npos) sentence.erase(sentence[stop] == '.' ? stop + 1 : stop);
    if (sentence.size() <= kLongestName) return sentence;

    std::string name;
    std::istringstream words(sentence);
    std::string word;
    while (name.size() <= kLongestName && words >> word) {
        // Stops before a word that would overrun the limit, so no word or multi-byte character is
        // split.
        if (name.size() + word.size() > kLongestName + 1) break;
        if (!name.empty()) name += ' ';
        name += word;
    }
    return name + "\u2026";
}

std::string NodeName::MakeNameForCopy(std::string const& name) const {
    if (IsSeparator()) return name;
    static constexpr std::string_view kCopy = " copy";
    // The last " copy" counts: "My copy copy" becomes "My copy copy 1".
    std::size_t const at = name.rfind(kCopy);
    if (at == std::string::npos) return name + std::string(kCopy);
    std::size_t const end = at + kCopy.size();
    if (end == name.size()) return name + " 1";
    // The number after " copy" is read and raised by one, so "Notes copy 9" becomes "Notes copy
    // 10".
    long const number = std::strtol(name.c_str() + end, nullptr, 10);
    return name.substr(0, end) + " " + std::to_string(number + 1);
}

bool NodeName::IsUntitled() const {
    std::string const name = Name();
    return name.empty() || name == GetNode()->DefaultName();
}

// The flag that switches off the display expression silences the hover title as well.
std::string NodeName::HoverTitle() const {
    if (Invalid() || GetBoolean("DisplayExpressionDisabled")) return "";
    Node const* note = GetNode();
    return Parser::Trim(note->EvaluateActionFor("HoverExpression", note));
}

Node* NodeName::FindChildNamed(std::string const& name) const {
    for (Node* child = Son(); child != nullptr; child = child->Brother())
        if (child->Name() == name) return child;
    return nullptr;
}

}  // namespace weft
