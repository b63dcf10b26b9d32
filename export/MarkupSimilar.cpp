/*
 * Turns the template's arguments into a ranked list of links to similar notes. The constructor
 * reads the list size and four wrapping texts, Similar asks the designated note's Lynx for the
 * nearest matches, and ExportValue joins them into linked items. Eval shares that ranking, so a
 * condition in a template does the same search.
 */
#include "export/MarkupSimilar.h"

#include <charconv>

#include "model/nodes/Node.h"
#include "model/reading/Lynx.h"

namespace weft {

MarkupSimilar::MarkupSimilar(std::string name, std::string arguments)
    : MarkupNodeRelative(std::move(name), std::move(arguments)) {
    // Fewer than two arguments leave the defaults: one link in an unordered list.
    if (GetArgs().size() < 2) return;
    std::string const count = TrimQuotes(Argument(1));
    // A text that does not start with a number leaves count_ at 1, while "-2" is stored and makes
    // Similar return nothing.
    std::from_chars(count.data(), count.data() + count.size(), count_);
    for (auto [index, text] : {std::pair{2, &listStart_}, {3, &itemStart_}, {4, &itemEnd_}, {5, &listEnd_}})
        if (static_cast<std::size_t>(index) < GetArgs().size()) *text = TrimQuotes(Argument(index));
}

NodeVector MarkupSimilar::Similar(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr || count_ <= 0) return {};
    std::shared_ptr<Lynx> const lynx = subject->GetLynx();
    return lynx ? lynx->MostSimilarTo(subject, static_cast<std::size_t>(count_), true) : NodeVector();
}

std::string MarkupSimilar::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr || GetNode(note, exportTemplate, false) == nullptr) return {};
    std::string value = EvaluateArgument(listStart_, note, exportTemplate);
    for (Node const* similar : Similar(note, exportTemplate)) {
        // This filter runs after the ranking, so the list can hold fewer than count_ links.
        if (!IsExported(similar)) continue;
        value += EvaluateArgument(itemStart_, note, exportTemplate) + "<a href=\"" +
                 URLFor(similar, GetCurrentNode(exportTemplate), exportTemplate) + "\" >" +
                 EntityFilter(similar->Name(), note, exportTemplate) + "</a>" +
                 EvaluateArgument(itemEnd_, note, exportTemplate);
    }
    return value + EvaluateArgument(listEnd_, note, exportTemplate);
}

bool MarkupSimilar::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    return note != nullptr && !Similar(note, exportTemplate).empty();
}

}  // namespace weft
