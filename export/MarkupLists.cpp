/*
 * Writes lists of anchors to related notes: ancestors, siblings, children, or the far ends of
 * links. MarkupList supplies the four pieces of markup and the anchors, and each list kind pairs
 * an Eval, which tells whether there is something to list, with an ExportValue that builds the
 * text. The link lists share one loop in MarkupLinkList; their subclasses choose the links with
 * GetLinks and, where needed, the far end with Target or the address with URL. During that loop
 * the current link is shared state on the template and the action context.
 */
#include "export/MarkupLists.h"

#include <memory>
#include <vector>

#include "export/ExportTemplate.h"
#include "model/document/ActionContext.h"
#include "model/links/Link.h"
#include "model/links/NodeLinks.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeActions.h"

namespace weft {

namespace {

// Names the link being listed to the template and the action context; null clears both.
void Listing(Link const* link, ExportTemplate* exportTemplate, ActionContext* context) {
    // The template must not be null; only the context may be missing.
    exportTemplate->ForLink(link);
    if (context != nullptr) context->CurrentLink(link);
}

}  // namespace

MarkupList::MarkupList(std::string name, std::string arguments)
    : MarkupWithArgumentList(std::move(name), std::move(arguments)) {
    if (Arguments().empty()) return;
    // Arguments not given keep "default": three arguments leave the list suffix to the note's
    // attribute. An empty argument replaces the default and so writes no markup. The bound of four
    // leaves later arguments, such as the type filter, to subclasses.
    for (std::size_t i = 0; i < markup_.size() && i < GetArgs().size(); ++i)
        markup_[i] = TrimQuotes(Argument(static_cast<long>(i)));
}

std::string MarkupList::Markup(std::size_t index, Node const* note, char const* attribute) const {
    // Literal markup does not depend on the note; only "default" reads the attribute, and gives
    // empty text for a null note.
    if (markup_[index] != "default") return markup_[index];
    return note != nullptr ? note->GetString(attribute) : std::string();
}

std::string MarkupList::Prefix(Node const* note) const {
    return Markup(0, note, "HTMLListStart");
}

std::string MarkupList::ItemPrefix(Node const* note) const {
    return Markup(1, note, "HTMLListItemStart");
}

std::string MarkupList::ItemSuffix(Node const* note) const {
    return Markup(2, note, "HTMLListItemEnd");
}

std::string MarkupList::Suffix(Node const* note) const {
    return Markup(3, note, "HTMLListEnd");
}

std::string MarkupList::ExportLink(Link const* link, std::string const& url) const {
    // Only the opening tag is built; the caller adds the text and "</a>". Class, title and target
    // appear only when they are not empty.
    std::string tag = "<a href=\"" + url + "\"";
    if (std::string css = link->GetCSSClass(); !css.empty()) tag += " class=\"" + css + "\" ";
    if (std::string title = link->Title(); !title.empty()) tag += " title=\"" + title + "\"";
    if (std::string target = link->Target(); !target.empty()) tag += " target=\"" + target + "\"";
    return tag + ">";
}

std::string MarkupList::Anchor(Node const* to, Node const* note, ExportTemplate* exportTemplate) const {
    return "<a href=\"" + URLFor(to, note, exportTemplate) + "\">" +
           EntityFilter(to->Name(), note, exportTemplate) + "</a>";
}

bool MarkupAncestors::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr || !exportTemplate->HasChildLinks()) return false;
    Node const* parent = note->GetOriginal()->Father();
    // The root is not listed, so a note directly below it has no ancestors to show.
    return parent != nullptr && !parent->IsRoot();
}

std::string MarkupAncestors::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr) return {};
    std::vector<Node const*> ancestors;
    for (Node const* up = note->Father(); up != nullptr && !up->IsRoot(); up = up->Father())
        ancestors.push_back(up);
    std::string value = Prefix(note);
    // The climb collects the nearest ancestor first; reading backwards puts the topmost first. For
    // a note in B, itself in A, the vector is B, A and the list is A, B.
    for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up) {
        if (!CanBeExported(*up, exportTemplate)) continue;
        value += ItemPrefix(note) + Anchor(*up, note, exportTemplate) + ItemSuffix(note);
    }
    return value + Suffix(note);
}

bool MarkupSiblings::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr || !exportTemplate->HasChildLinks()) return false;
    Node const* parent = note->Father();
    // The count includes the note itself, so an only child has no siblings. Whether the others are
    // exportable is not asked here.
    return parent != nullptr && parent->ChildCount() > 1;
}

std::string MarkupSiblings::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr || note->Father() == nullptr) return {};
    std::string value = EvaluateArgument(Prefix(note), note, exportTemplate);
    Node const* self = note->GetOriginal();
    for (Node const* sibling = note->Father()->Son(); sibling != nullptr; sibling = sibling->Brother()) {
        if (!CanBeExported(sibling, exportTemplate)) continue;
        // The item markup comes from the current note but is evaluated for the sibling, so
        // expressions in it speak of the note being listed.
        value += EvaluateArgument(ItemPrefix(note), sibling, exportTemplate);
        // Comparing originals leaves an alias of the current note without an anchor too, if it
        // stands among the siblings.
        if (sibling->GetOriginal() == self)
            value += EntityFilter(sibling->Name(), note, exportTemplate);
        else
            value += Anchor(sibling, note, exportTemplate);
        value += EvaluateArgument(ItemSuffix(note), sibling, exportTemplate);
    }
    return value + EvaluateArgument(Suffix(note), note, exportTemplate);
}

bool MarkupChildLinks::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || (exportTemplate != nullptr && !exportTemplate->HasChildLinks())) return false;
    // One exportable child is enough, so the search stops at the first. Unlike ExportValue, this
    // accepts a null template.
    for (Node const* child = note->Son(); child != nullptr; child = child->Brother()) {
        if (CanBeExported(child, exportTemplate)) return true;
    }
    return false;
}

std::string MarkupChildLinks::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr || note->Son() == nullptr ||
        !exportTemplate->HasChildLinks())
        return {};
    std::string value = EvaluateArgument(Prefix(note), note, exportTemplate);
    for (Node const* child = note->Son(); child != nullptr; child = child->Brother()) {
        if (!CanBeExported(child, exportTemplate)) continue;
        // Item markup is evaluated for the current note here, not for the child, in contrast to
        // the sibling list.
        value += EvaluateArgument(ItemPrefix(note), note, exportTemplate) +
                 Anchor(child, note, exportTemplate) +
                 EvaluateArgument(ItemSuffix(note), note, exportTemplate);
    }
    return value + EvaluateArgument(Suffix(note), note, exportTemplate);
}

MarkupLinkList::MarkupLinkList(std::string name, std::string arguments)
    : MarkupList(std::move(name), std::move(arguments)), typeFilter_(TrimQuotes(Argument(4))) {}

Node const* MarkupLinkList::Target(Link const* link) const {
    // The far end of an outbound link is its destination; the inbound lists override this with the
    // source.
    return link->DestNode();
}

std::string MarkupLinkList::URL(Link const* link, Node const* note, ExportTemplate* exportTemplate) const {
    Node const* target = Target(link);
    if (target == nullptr || exportTemplate == nullptr) return {};
    return URLFor(target, note, exportTemplate);
}

LinkBundle MarkupLinkList::OrOriginals(Node const* note, LinkBundle (*links)(Node const*)) const {
    LinkBundle own = links(note);
    // The fallback is decided before the type filter. An alias with one link of type "x" and the
    // filter "y" therefore lists nothing, even if its original has links of type "y". The links
    // argument is a plain function pointer, so the lambdas passed in cannot capture.
    if (own.empty() && note->IsAlias()) own = links(note->GetOriginal());
    return own.OnPath(typeFilter_);
}

bool MarkupLinkList::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    // Asks the same GetLinks as ExportValue, so a true answer means that at least one item will be
    // written.
    return note != nullptr && exportTemplate != nullptr && !GetLinks(note).empty();
}

std::string MarkupLinkList::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr) return {};
    LinkBundle links = GetLinks(note);
    // Leaving before the loop means that an empty list writes no wrapper and does not touch the
    // current link.
    if (links.empty()) return {};
    std::shared_ptr<ActionContext> context = NodeActions(note).CurrentContext();
    std::string value = EvaluateArgument(Prefix(note), note, exportTemplate);
    for (Link const* link : links) {
        // The link must be set before the item prefix is evaluated, because expressions in the
        // item markup may refer to it.
        Listing(link, exportTemplate, context.get());
        value += EvaluateArgument(ItemPrefix(note), note, exportTemplate);
        value += ExportLink(link, URL(link, note, exportTemplate));
        Node const* target = Target(link);
        // A web link shows its own anchor text, other links the name of the far note; without a
        // far note the text is empty.
        std::string text = link->IsWebLink()   ? link->AnchorText()
                           : target != nullptr ? target->Name()
                                               : std::string();
        value += EntityFilter(text, note, exportTemplate) + "</a>";
        value += EvaluateArgument(ItemSuffix(note), note, exportTemplate);
    }
    value += EvaluateArgument(Suffix(note), note, exportTemplate);
    // Clearing comes after the suffix, which is thus still evaluated with the last link set.
    // Without it, later markup would see a link that is no longer being listed.
    Listing(nullptr, exportTemplate, context.get());
    return value;
}

LinkBundle MarkupBasicLinks::GetLinks(Node const* note) const {
    // Both omissions happen inside the function, before the fallback is decided: an alias whose
    // only basic links are web links counts as having none and turns to its original.
    return OrOriginals(note, [](Node const* n) {
        return NodeLinks(n).OutboundBasicLinks().OmitPrototypes().OmitWebLinks();
    });
}

LinkBundle MarkupOutboundBasicLinks::GetLinks(Node const* note) const {
    // Web links stay in here, so ExportValue can meet them and show their anchor text.
    return OrOriginals(note,
                       [](Node const* n) { return NodeLinks(n).OutboundBasicLinks().OmitPrototypes(); });
}

LinkBundle MarkupInboundLinks::GetLinks(Node const* note) const {
    return OrOriginals(note, [](Node const* n) { return NodeLinks(n).InboundBasicLinks().OmitPrototypes(); });
}

Node const* MarkupInboundLinks::Target(Link const* link) const {
    // The destination of an inbound link is the listed note's own side, so the anchor has to go to
    // the source.
    return link->SourceNode();
}

LinkBundle MarkupInboundBasicLinks::GetLinks(Node const* note) const {
    // Sources are reduced after the type filter. If one note links here with types "x" and "y" and
    // the filter is "y", reducing first could keep the "x" link and then lose the note altogether.
    return OrOriginals(note, [](Node const* n) { return NodeLinks(n).InboundBasicLinks().OmitPrototypes(); })
        .WithUniqueSources();
}

Node const* MarkupInboundBasicLinks::Target(Link const* link) const {
    return link->SourceNode();
}

LinkBundle MarkupInboundTextLinks::GetLinks(Node const* note) const {
    // OrOriginals is not used, so the type filter must be applied here. The note must not be null;
    // Eval and ExportValue check that before calling.
    return NodeLinks(note).InboundTextLinks().OmitPrototypes().OnPath(TypeFilter()).WithUniqueSources();
}

Node const* MarkupInboundTextLinks::Target(Link const* link) const {
    return link->SourceNode();
}

LinkBundle MarkupOutboundTextLinks::GetLinks(Node const* note) const {
    // Sources are not reduced: these links start from the same note, so one per source would
    // shorten the list to a single link.
    return NodeLinks(note).OutboundTextLinks().OmitPrototypes().OnPath(TypeFilter());
}

LinkBundle MarkupWebLinks::GetLinks(Node const* note) const {
    return NodeLinks(note).WebLinks().OmitPrototypes().OnPath(TypeFilter());
}

std::string MarkupWebLinks::URL(Link const* link, Node const*, ExportTemplate*) const {
    // The address comes from the link itself, so no far note is needed and the page paths of
    // URLFor play no part.
    return link->URL();
}

}  // namespace weft
