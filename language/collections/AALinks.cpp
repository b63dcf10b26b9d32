/*
 * Gathers one attribute from the notes at the far ends of links. Value() evaluates the path and
 * the dotted chain, resolves the path to notes, and asks ChooseLinks() for the filtered and sorted
 * links of each. The attribute values are split at semicolons and joined into one list.
 */
#include "language/collections/AALinks.h"

#include "foundation/text/Parser.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/reading/HTPath.h"
#include "model/nodes/Node.h"

namespace weft {

namespace {

constexpr char kSyntaxError[] = "links: syntax error";
constexpr char kInbound[] = "inbound";

}  // namespace

std::string AALinks::Value(Node const* note, MatchList& matches) {
    if (note == nullptr || !arguments_) return kFalse;
    std::string const path = arguments_->Value(note, matches);
    AAValue* chainNode = arguments_->GetNextArgument();
    std::string const chainText = chainNode != nullptr ? chainNode->Value(note, matches) : std::string();

    // The text before the first dot is the empty item 0.
    ArgList const chain(chainText, '.', true);
    // The chain ".inbound.note.Name" gives the items "", "inbound", "note" and "Name";
    // ".inbound.note" gives only three and is an error. Items past the fourth are ignored.
    if (chain.size() < 4) return kSyntaxError;
    // An empty path names no notes, so no links are gathered.
    NodeVector const ends = path.empty() ? NodeVector() : HTPath::All(note, path);
    std::string const direction = chain.at(1);
    std::string const type = Parser::TrimQuotes(chain.at(2));
    std::string const attribute = chain.at(3);

    ArgList collected;
    // Links stay whole while the hold lasts, whatever the main thread deletes.
    auto hold = note->ReadStructure();
    for (Node* end : ends) {
        for (Link* link : ChooseLinks(note, end, direction, type)) {
            // For inbound links the far end is the source; the other directions read the
            // destination.
            Node const* other = direction == kInbound ? link->SourceNode() : link->DestNode();
            if (other != nullptr) collected.Add(other->GetString(attribute), ';');
        }
    }
    return collected.ToString(";");
}

int AALinks::ResultType(Node const*, MatchList&) const {
    return AttributeType::kList;
}

LinkBundle AALinks::ChooseLinks(Node const*, Node const* note, std::string const& direction,
                                std::string const& type) const {
    NodeLinks const links(note);
    // An unknown direction leaves this empty, so it yields no links rather than the syntax error.
    LinkBundle chosen;
    if (direction == kInbound)
        chosen = links.InboundLinks().OmitPrototypes().OmitHidden();
    else if (direction == "outbound")
        chosen = links.OutboundLinks().OmitWebLinks().OmitPrototypes().OmitHidden();
    else if (direction == "web")
        chosen = links.WebLinks().OmitHidden();
    // An empty type keeps links of every type.
    if (!type.empty()) chosen = chosen.OnPath(type);
    return chosen.sort();
}

}  // namespace weft
