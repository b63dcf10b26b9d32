/*
 * Groups a note's text links by overlapping anchor and wraps each group in one HTML anchor.
 * FormFrom sorts the links and fills the clusters, then DoMarkup has each cluster put its opening
 * and closing tags into the HTMLMarkup. The clusters keep only a borrowed pointer to that markup,
 * so it must stay alive until DoMarkup has finished. A cluster that received no link writes
 * nothing.
 */
#include "export/LinkClusters.h"

#include <algorithm>

#include "export/ExportFileManager.h"
#include "export/ExportTemplate.h"
#include "export/HTMLEncoder.h"
#include "export/HTMLMarkup.h"
#include "export/NodeExport.h"
#include "model/links/Link.h"
#include "model/links/LinkBundle.h"
#include "model/nodes/Node.h"

namespace weft {

bool LinkCluster::Contains(Link const* link) const {
    if (!link->IsTextLink()) return false;
    if (start_ < 0 && end_ < 0) return true;
    // The ranges are half-open, so anchors that only touch stay apart: a cluster at 3 to 8 takes a
    // link at 7 to 12, since 7 is below 8 and 3 below 12, but not one that starts at 8.
    return link->GetSourceStart() < end_ && start_ < link->GetSourceEnd();
}

void LinkCluster::Add(Link const* link) {
    if (!link->IsTextLink()) return;
    // A later web link replaces address, target and title, while class and name below keep the
    // first value that is not empty.
    if (link->IsWebLink()) {
        url_ = link->URL();
        target_ = link->Target();
        title_ = link->Title();
    }
    if (cssClass_.empty()) cssClass_ = link->GetCSSClass();
    if (title_.empty()) title_ = link->Title();
    if (start_ < 0 && end_ < 0) {
        start_ = link->GetSourceStart();
        end_ = link->GetSourceEnd();
    } else {
        start_ = std::min(start_, link->GetSourceStart());
        end_ = std::max(end_, link->GetSourceEnd());
    }
    if (name_.empty()) name_ = link->Name();
    Node const* destination = link->DestNode();
    // A null destination is stored and counted like any other; ToHTML leaves it out of the list.
    if (std::find(destinations_.begin(), destinations_.end(), destination) == destinations_.end())
        destinations_.push_back(destination);
}

Node const* LinkCluster::GetDestination() const {
    return destinations_.empty() ? nullptr : destinations_.front();
}

std::string LinkCluster::LinkAttribute(std::string const& name, std::string const& value) const {
    if (value.empty()) return {};
    return " " + name + "=\"" + HTMLEncoder::EntityFilter(value, false, false) + "\"";
}

std::string LinkCluster::ConstructWebLinkTag() const {
    return ConstructLinkTag(url_);
}

std::string LinkCluster::ConstructLinkTag(std::string const& address) const {
    return "<a href=\"" + address + "\"" + LinkTitleAttribute() + LinkTargetAttribute() +
           LinkClassAttribute() + ">";
}

std::string LinkCluster::ConstructAuxPageLinkTag(std::string const& path) const {
    std::string name = ExportFileManager::UnixPath(path);
    // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole name. The
    // bare name resolves against the folder of the page that holds the link.
    name = name.substr(name.rfind('/') + 1);
    return "<a href=\"" + name + "\">";
}

std::string LinkCluster::ToHTML(ExportTemplate* exportTemplate, Node const* note) const {
    if (exportTemplate == nullptr) return {};
    std::string list = "<ul>\r";
    for (Node const* destination : destinations_) {
        if (destination == nullptr) continue;
        list += "   <li><a HREF=\"" + exportTemplate->URLFor(destination, note) + "\">" +
                destination->Name() + "</a></li>\r";
    }
    return list + "</ul>\r";
}

void LinkCluster::EncloseLink(Node const* note, ExportTemplate* exportTemplate) {
    std::string open;
    if (GetCount() == 0) return;
    if (GetCount() == 1) {
        if (!url_.empty())
            open = ConstructWebLinkTag();
        else if (exportTemplate != nullptr)
            open = ConstructLinkTag(exportTemplate->URLFor(GetDestination(), note));
        else
            return;
    } else {
        std::string list = ToHTML(exportTemplate, note);
        std::string name =
            exportTemplate != nullptr ? exportTemplate->ExportAuxFile(note, list) : std::string();
        open = ConstructAuxPageLinkTag(name);
    }
    markup_->Enclose(HTMLMarkupTag(open, start_, true), HTMLMarkupTag("</a>", end_, false));
}

void LinkClusters::FormFrom(LinkBundle const& links, Node const* note, HTMLMarkup* markup) {
    Clear();
    if (links.empty()) return;
    std::vector<Link*> sorted(links.begin(), links.end());
    std::stable_sort(sorted.begin(), sorted.end(), LinkBundle::LinkStartComparator());
    auto cluster = std::make_unique<LinkCluster>(markup);
    // The raw pointer stays good after the move, because ownership passes to the vector while the
    // cluster itself stays where it is.
    LinkCluster* current = cluster.get();
    Add(std::move(cluster));
    for (Link const* link : sorted) {
        Node const* destination = link->DestNode();
        if (destination != nullptr && destination == note) continue;
        // Dropping links to notes that are not exported avoids anchors to absent pages. Web links
        // pass before NodeExport is asked.
        if (!link->IsWebLink() && !NodeExport(destination).WillBeExported()) continue;
        if (!current->Contains(link)) {
            cluster = std::make_unique<LinkCluster>(markup);
            current = cluster.get();
            Add(std::move(cluster));
        }
        current->Add(link);
    }
}

void LinkClusters::DoMarkup(Node const* note, ExportTemplate* exportTemplate) {
    for (auto const& cluster : clusters_) cluster->EncloseLink(note, exportTemplate);
}

}  // namespace weft
