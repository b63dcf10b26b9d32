/*
 * Writes file names, paths, addresses and link anchors for a designated note into an exported
 * page. The subject is found through GetNode, and the ExportTemplate then supplies its place in
 * the site. MarkupSetRoot and MarkupRoot share state through the template: the first stores a root
 * path there and the second prefers it to a counted one, so the order in which the two are
 * exported matters.
 */
#include "export/MarkupAddresses.h"

#include "export/ExportTemplate.h"
#include "model/nodes/Node.h"

namespace weft {

std::string MarkupFileName::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr || exportTemplate == nullptr) return {};
    return exportTemplate->NameOfFile(subject);
}

std::string MarkupPath::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr || exportTemplate == nullptr) return {};
    return exportTemplate->FileNameFor(subject);
}

std::string MarkupDirectory::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr || exportTemplate == nullptr) return {};
    std::string path = exportTemplate->FileNameFor(subject);
    std::size_t slash = path.rfind('/');
    // For a/b/c.html the last slash is at index 3, so the result is a/b/ with its slash; a path
    // without a slash gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string MarkupURL::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (exportTemplate == nullptr) return {};
    return URLFor(GetNode(note, exportTemplate, false), GetCurrentNode(exportTemplate), exportTemplate);
}

bool MarkupHost::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    return !ExportValue(note, exportTemplate).empty();
}

std::string MarkupHost::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr || exportTemplate == nullptr) return {};
    return exportTemplate->HostFor(subject);
}

std::string MarkupRoot::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (exportTemplate == nullptr) return {};
    std::string root = exportTemplate->RootPath();
    if (!root.empty()) return root;
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr) return {};
    // Without an argument the climb starts at the page being written rather than at the subject. A
    // page two levels below a top-level note has two ancestors short of the root and gives ../../,
    // while a top-level page gives nothing.
    Node const* from = Arguments().empty() ? GetCurrentNode(exportTemplate) : subject;
    std::string up;
    for (Node const* n = from != nullptr ? from->Father() : nullptr; n != nullptr && !n->IsRoot();
         n = n->Father())
        up += "../";
    return up;
}

MarkupSetRoot::MarkupSetRoot(std::string name, std::string arguments)
    : MarkupExportElement(std::move(name), std::move(arguments)), rootPath_(Argument(0)) {}

std::string MarkupSetRoot::ExportValue(Node const*, ExportTemplate* exportTemplate) const {
    if (exportTemplate != nullptr) exportTemplate->RootPath(rootPath_);
    return {};
}

std::string MarkupLinkTo::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    if (note == nullptr || exportTemplate == nullptr || Arguments().empty()) return {};
    Node const* subject = GetNode(note, exportTemplate, false);
    if (subject == nullptr) return {};
    std::string text;
    if (GetArgs().size() > 1) text = EvaluateArgument(TrimQuotes(Argument(1)), note, exportTemplate);
    // An omitted text, or one that evaluates to nothing, falls back to the subject's name.
    if (text.empty()) text = subject->Name();
    std::string cssClass;
    if (GetArgs().size() >= 3) cssClass = EvaluateArgument(TrimQuotes(Argument(2)), note, exportTemplate);
    std::string anchor =
        "<a href=\"" + URLFor(subject, GetCurrentNode(exportTemplate), exportTemplate) + "\"";
    if (!cssClass.empty()) anchor += " class=\"" + cssClass + "\"";
    return anchor + ">" + EntityFilter(text, note, exportTemplate) + "</a>";
}

}  // namespace weft
