#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace weft {

class ExportTemplate;
class HTMLMarkup;
class Link;
class LinkBundle;
class Node;

// Text links whose anchors overlap, made into one HTML anchor: to the one note they lead to,
// or to an auxiliary page listing the notes when they lead to several.
class LinkCluster {
public:
    explicit LinkCluster(HTMLMarkup* markup) : markup_(markup) {}
    virtual ~LinkCluster() = default;
    LinkCluster(LinkCluster const&) = delete;
    LinkCluster& operator=(LinkCluster const&) = delete;

    virtual std::string const& URL() const { return url_; }
    virtual std::string const& Target() const { return target_; }
    virtual std::string const& Title() const { return title_; }
    // Whether a text link's anchor overlaps the range; an empty cluster takes any text link.
    virtual bool Contains(Link const* link) const;
    virtual void Add(Link const* link);
    virtual int32_t Start() const { return start_; }
    virtual int32_t End() const { return end_; }
    // The number of distinct destinations.
    virtual int GetCount() const { return static_cast<int>(destinations_.size()); }
    virtual std::string const& GetName() const { return name_; }
    virtual std::string const& GetCSSClass() const { return cssClass_; }
    virtual Node const* GetDestination() const;
    // The auxiliary page's list of the destinations.
    virtual std::string ToHTML(ExportTemplate* exportTemplate, Node const* note) const;
    virtual std::string ConstructWebLinkTag() const;
    virtual std::string ConstructLinkTag(std::string const& address) const;
    virtual std::string ConstructAuxPageLinkTag(std::string const& path) const;
    virtual void EncloseLink(Node const* note, ExportTemplate* exportTemplate);
    virtual std::string LinkTitleAttribute() const { return LinkAttribute("title", title_); }
    virtual std::string LinkTargetAttribute() const { return LinkAttribute("target", target_); }
    virtual std::string LinkClassAttribute() const { return LinkAttribute("class", cssClass_); }
    virtual std::string LinkAttribute(std::string const& name, std::string const& value) const;

private:
    int32_t start_ = -1;
    int32_t end_ = -1;
    std::string name_;
    std::string url_;
    std::string target_;
    std::string title_;
    std::string cssClass_;
    // In the order they were added, each once.
    std::vector<Node const*> destinations_;
    HTMLMarkup* markup_;
};

// The clusters of one note's links, formed, marked up and discarded in one step.
class LinkClusters {
public:
    LinkClusters() = default;
    virtual ~LinkClusters() { Clear(); }
    LinkClusters(LinkClusters const&) = delete;
    LinkClusters& operator=(LinkClusters const&) = delete;

    virtual void FormFrom(LinkBundle const& links, Node const* note, HTMLMarkup* markup);
    virtual void DoMarkup(Node const* note, ExportTemplate* exportTemplate);
    virtual int GetCount() const { return static_cast<int>(clusters_.size()); }
    auto begin() const { return clusters_.begin(); }
    auto end() const { return clusters_.end(); }
    virtual void Clear() { clusters_.clear(); }
    virtual void Add(std::unique_ptr<LinkCluster> cluster) { clusters_.push_back(std::move(cluster)); }
    void clear() { Clear(); }

private:
    std::vector<std::unique_ptr<LinkCluster>> clusters_;
};

}  // namespace weft
