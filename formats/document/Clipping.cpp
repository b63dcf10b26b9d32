#include "formats/document/Clipping.h"

#include <glib.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <mutex>
#include <set>
#include <sstream>

#include "formats/document/PasteboardItem.h"
#include "formats/document/VeskaWriter.h"
#include "foundation/data/Base64.h"
#include "foundation/time/STime.h"
#include "foundation/xml/XMLWriter.h"
#include "model/collections/NodeVector.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/expressions/SetList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {
namespace {

constexpr char kScrapSuffix[] = ".scrap";
constexpr char kMetadataSuffix[] = ".metadata";

void PutString(std::ostream& out, char const* key, std::string const& text) {
    out << "\t\t<key>" << key << "</key>\n\t\t<string>" << XMLWriter::ToXML(text, true) << "</string>\n";
}

void PutData(std::ostream& out, char const* key, std::string const& bytes) {
    std::string encoded = Base64::Encode(bytes);
    std::erase_if(encoded, [](char c) { return c == '\r' || c == '\n'; });
    out << "\t\t<key>" << key << "</key>\n\t\t<data>" << encoded << "</data>\n";
}

// Property-list dates are in UTC with a "Z".
std::string PlistDate(STime const& date) {
    std::time_t const seconds = static_cast<std::time_t>(date.SecondsSince1970());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The SHA-256 digests of the clips copied from trusted documents.
class TrustedClips {
public:
    static TrustedClips& Shared() {
        static TrustedClips clips;
        return clips;
    }
    void Add(std::string const& clip) {
        std::lock_guard const lock(mutex_);
        digests_.insert(Digest(clip));
    }
    bool Has(std::string const& clip) const {
        std::lock_guard const lock(mutex_);
        return digests_.contains(Digest(clip));
    }

private:
    static std::string Digest(std::string const& clip) {
        gchar* digest = g_compute_checksum_for_data(
            G_CHECKSUM_SHA256, reinterpret_cast<guchar const*>(clip.data()), clip.size());
        std::string text(digest);
        g_free(digest);
        return text;
    }

    mutable std::mutex mutex_;
    std::set<std::string> digests_;
};

}  // namespace

std::string Clipping::ScrapType() const {
    return document_ != nullptr && document_->IsValid() ? document_->ScrapType() : std::string();
}

std::string Clipping::MetadataType() const {
    std::string type = ScrapType();
    if (type.ends_with(kScrapSuffix)) type.resize(type.size() - (sizeof kScrapSuffix - 1));
    return type.empty() ? type : type + kMetadataSuffix;
}

void Clipping::Copy(PasteboardItem& item) const {
    if (ScrapType().empty()) return;
    NodeVector notes = HypertextFacade(document_).SelectedNodes();
    if (notes.empty()) return;
    document_->UpdateOutlineOrder();
    notes.SortByOutlineOrder();
    std::ostringstream clip;
    VeskaWriter(document_).ToClip(clip, notes);
    if (document_->IsTrusted()) TrustedClips::Shared().Add(clip.str());
    item.Put(ScrapType(), clip.str());
    item.Put(kTextType, Titles(notes));
    item.Put(MetadataType(), PropertyList(notes));
}

std::string Clipping::ToXML(Node const* note) const {
    std::ostringstream clip;
    VeskaWriter(document_).ToClip(clip, note);
    if (document_->IsTrusted()) TrustedClips::Shared().Add(clip.str());
    return clip.str();
}

bool Clipping::IsTrusted(std::string const& clip) {
    return TrustedClips::Shared().Has(clip);
}

std::string Clipping::Titles(NodeVector const& notes) {
    long shallowest = LONG_MAX;
    for (Node const* note : notes) shallowest = std::min(shallowest, note->GetLong("OutlineDepth"));
    std::string titles;
    for (Node const* note : notes) {
        titles.append(static_cast<std::size_t>(note->GetLong("OutlineDepth") - shallowest), '\t');
        titles += note->DisplayName();
        titles += '\r';
    }
    return titles;
}

std::string Clipping::PropertyList(NodeVector const& notes) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<array>\n";
    for (Node const* note : notes) {
        NodeText text(note);
        out << "\t<dict>\n";
        PutString(out, "Name", note->DisplayName());
        out << "\t\t<key>Tags</key>\n\t\t<array>\n";
        for (std::string const& tag : SetList(note->GetString("Tags"), ';'))
            out << "\t\t\t<string>" << XMLWriter::ToXML(tag, true) << "</string>\n";
        out << "\t\t</array>\n";
        if (STime created = note->GetDate("Created"); !created.IsNever())
            out << "\t\t<key>Created</key>\n\t\t<date>" << PlistDate(created) << "</date>\n";
        PutString(out, "Text", note->GetString("Text"));
        if (text.HasRTF()) PutData(out, "RTF", text.GetRTF());
        if (text.HasRTFD()) PutData(out, "RTFD", text.GetRTFD());
        PutString(out, "URL", note->GetString("NoteURL"));
        out << "\t</dict>\n";
    }
    out << "</array>\n</plist>\n";
    return out.str();
}

}  // namespace weft
