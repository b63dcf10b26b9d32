/*
 * Turns the selected notes into texts on one pasteboard item, and keeps a set of digests, shared
 * by the whole process, for clips made from trusted documents. Copy and ToXML both render through
 * VeskaWriter and register the result before handing it out; IsTrusted later digests the text it
 * is given and looks for the same entry. The match is on exact bytes, so a clip changed by one
 * character is not recognised. Entries are held in memory and are not removed.
 */
#include "formats/document/Clipping.h"

#include <glib.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "formats/document/DevonThinkValet.h"
#include "formats/document/PasteboardItem.h"
#include "formats/document/VeskaWriter.h"
#include "model/collections/NodeVector.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"

namespace weft {
namespace {

// The SHA-256 digests of the clips copied from trusted documents, with their lengths.
class TrustedClips {
public:
    static TrustedClips& Shared() {
        static TrustedClips clips;
        return clips;
    }
    void Add(std::string const& clip) {
        std::pair<std::size_t, std::string> entry(clip.size(), Digest(clip));
        std::lock_guard const lock(mutex_);
        digests_.insert(std::move(entry));
    }
    // A clip of a length none was copied at is not digested at all: a big one takes a while.
    bool Has(std::string const& clip) const {
        {
            std::lock_guard const lock(mutex_);
            // Pairs sort by length first, and an empty string sorts before every digest, so this
            // finds the first entry of the clip's length if there is one. With entries of 120 and
            // 300 bytes, a clip of 200 lands on 300 and is turned down.
            auto const sized = digests_.lower_bound({clip.size(), std::string()});
            if (sized == digests_.end() || sized->first != clip.size()) return false;
        }
        // The digest is worked out with the lock released, so a long clip does not hold up other
        // threads.
        std::pair<std::size_t, std::string> const entry(clip.size(), Digest(clip));
        std::lock_guard const lock(mutex_);
        return digests_.contains(entry);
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
    std::set<std::pair<std::size_t, std::string>> digests_;
};

}  // namespace

std::string Clipping::ScrapType() const {
    return document_ != nullptr && document_->IsValid() ? document_->ScrapType() : std::string();
}

std::string Clipping::MetadataType() const {
    return ScrapType().empty() ? std::string() : DevonThinkValet::Flavor();
}

void Clipping::Copy(PasteboardItem& item) const {
    // An empty type also covers a null document, so document_ can be used below.
    if (ScrapType().empty()) return;
    NodeVector notes = HypertextFacade(document_).SelectedNodes();
    if (notes.empty()) return;
    // Brought up to date before the sort; the clip, the titles and the property list all follow
    // the sorted order.
    document_->UpdateOutlineOrder();
    notes.SortByOutlineOrder();
    std::ostringstream clip;
    VeskaWriter(document_).ToClip(clip, notes);
    if (document_->IsTrusted()) TrustedClips::Shared().Add(clip.str());
    item.Put(ScrapType(), clip.str());
    item.Put(kTextType, Titles(notes));
    if (std::optional<std::string> metadata = DevonThinkValet(notes).PropertyList())
        item.Put(MetadataType(), *metadata);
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
    // Depths 3, 4 and 3 give a shallowest of 3 and so 0, 1 and 0 tabs. Without notes the result is
    // empty.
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

}  // namespace weft
