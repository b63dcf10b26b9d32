#include "exchange/readers/OPMLReader.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "exchange/readers/ImportGuards.h"
#include "foundation/text/Parser.h"
#include "foundation/xml/XMLAttributes.h"
#include "foundation/xml/XMLItem.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/changes/StChanges.h"
#include "model/edits/NodeCleanupAction.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

bool IsKnown(std::string_view name) {
    static constexpr std::string_view kKnown[] = {"url",  "URL",   "htmlUrl", "xmlUrl",
                                                  "text", "_note", "_status"};
    return std::find(std::begin(kKnown), std::end(kKnown), name) != std::end(kKnown);
}

}  // namespace

bool OPMLReader::Finish() {
    XMLItem* document = GetRoot();
    if (document == nullptr || target_ == nullptr) return false;
    StChanges batch(target_);
    if (XMLItem* body = document->First("body"))
        for (XMLItem* outline : body->Children())
            if (outline->Is("outline")) Prescan(outline);
    // Names of what the program runs are never taken from a file.
    std::erase_if(userNames_,
                  [&](std::string const& name) { return !MaySetFromImport(target_->GetHypertext(), name); });
    MakeUserAttributes();
    for (XMLItem* child : document->Children())
        if (child->Is("body")) DoBody(child);
    AttributeInfo info(target_);
    if (urlSet_ && info.HasAttribute("KeyAttributes")) info.SetDefault("KeyAttributes", "URL");
    if (tooDeep_) ReportTooDeep(target_);
    return true;
}

void OPMLReader::Prescan(XMLItem* outline) {
    std::vector<XMLItem*> pending{outline};
    while (!pending.empty()) {
        XMLItem* item = pending.back();
        pending.pop_back();
        for (auto const& [name, value] : item->Attributes())
            if (!IsKnown(name)) userNames_.insert(std::string(name));
        for (XMLItem* child : item->Children()) pending.push_back(child);
    }
}

void OPMLReader::MakeUserAttributes() {
    for (std::string const& name : userNames_) MakeUserAttribute(name);
    AttributeInfo info(target_);
    if (!info.HasAttribute("KeyAttributes")) return;
    std::string keys;
    for (std::string const& name : userNames_) keys += (keys.empty() ? "" : ";") + name;
    info.SetDefault("KeyAttributes", keys);
}

void OPMLReader::MakeUserAttribute(std::string const& name) {
    AttributeInfo info(target_);
    if (info.HasAttribute(name)) return;
    NodeMaker(target_).MakeAttribute(name, "User", true, AttributeType::kString);
    info.SetDefault(name, "");
}

void OPMLReader::DoBody(XMLItem* body) {
    Node* elder = nullptr;
    for (XMLItem* outline : body->Children())
        if (outline->Is("outline")) elder = DoOutline(outline, target_, elder);
}

Node* OPMLReader::DoOutline(XMLItem* outline, Node* parent, Node* elder) {
    return DoOutline(outline, parent, elder, 1);
}

Node* OPMLReader::DoOutline(XMLItem* outline, Node* parent, Node* elder, int depth) {
    std::string const text(outline->Get("text"));
    std::string const name = MakeName(text);
    Node* note = NodeMaker(target_).Make(name, parent, elder, 0, 0);
    if (note == nullptr) return elder;
    if (outline->Has("description"))
        SetText(note, MakeText(std::string(outline->Get("description"))));
    else if (outline->Has("_note"))
        SetText(note, MakeText(std::string(outline->Get("_note"))));
    else if (name != text)
        SetText(note, MakeText(text));
    bool hasURL = false;
    for (char const* key : {"URL", "url", "htmlUrl", "xmlUrl"})
        if (outline->Has(key)) {
            SetURL(note, std::string(outline->Get(key)));
            hasURL = true;
            break;
        }
    if (!hasURL && !outline->Get("_status").empty()) note->SetBoolean("Checked", true);
    ImportUserAttributes(note, outline);
    if (outline->Son() != nullptr) {
        if (depth >= kMaxImportDepth) {
            tooDeep_ = true;
        } else {
            Node* childElder = nullptr;
            for (XMLItem* child : outline->Children())
                childElder = DoOutline(child, note, childElder, depth + 1);
        }
    }
    NodeCleanupAction(parent, 0.5, false).Redo();
    return note;
}

std::string OPMLReader::MakeName(std::string const& text) const {
    return text.substr(0, text.find("&#10;"));
}

std::string OPMLReader::MakeText(std::string const& text) const {
    std::istringstream in(text);
    return EntityParser(in).Token();
}

void OPMLReader::SetURL(Node* note, std::string const& url) {
    note->Set("URL", url);
    urlSet_ = true;
}

void OPMLReader::SetText(Node* note, std::string const& text) const {
    std::string converted = text;
    std::replace(converted.begin(), converted.end(), '\n', '\r');
    NodeText(note).SetText(converted);
}

void OPMLReader::ImportUserAttributes(Node* note, XMLItem* outline) const {
    for (auto const& [name, value] : outline->Attributes())
        if (userNames_.count(std::string(name)) != 0) note->Set(std::string(name), std::string(value));
}

}  // namespace weft
