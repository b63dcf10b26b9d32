/*
 * Finds the colour schemes in two folders, answers lookups in a scheme's XML and applies a scheme
 * to a document. The lookups share one parsed tree, which root() fills when it is first needed,
 * and they search just its top-level children in file order. Applying takes another path: applyTo
 * reads the file from disk again and lets VeskaColorReader write straight into the document, so a
 * tree set through forXML has no part in it.
 */
#include "app/settings/KlxColorScheme.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

#include "formats/settings/Prefs.h"
#include "foundation/filelists/DirectoryList.h"
#include "foundation/graphics/PNGImage.h"
#include "foundation/xml/XMLReader.h"
#include "model/attributes/Colors.h"
#include "model/attributes/VeskaColorReader.h"
#include "model/changes/ChangeBits.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

namespace {

// Takes each sub-folder as a scheme without looking for its file; a folder that lacks one shows up
// later as a null root(). A folder that is not valid adds nothing.
void AddSchemesIn(SFile const& folder, std::vector<std::shared_ptr<KlxColorScheme>>& schemes) {
    if (!folder.IsValid()) return;
    DirectoryList listing(folder.UnixPath());
    for (int i = 0; i < listing.GetDirectoryCount(); ++i)
        schemes.push_back(
            std::make_shared<KlxColorScheme>(listing.DirectoryName(i), listing.GetDirectoryPath(i)));
}

// Puts the table back to the entries it had.
void Restore(Colors& table, Colors::Table const& entries) {
    for (auto const& [name, colour] : table.Entries())
        if (!entries.contains(name)) table.Delete(name);
    // Adds back all the saved entries, not just the missing ones, since a name that is still there
    // may carry another colour by now.
    for (auto const& [name, colour] : entries) table.Add(name, PColor(colour));
}

}  // namespace

std::vector<std::shared_ptr<KlxColorScheme>> KlxColorScheme::colorSchemes() {
    return colorSchemes(SFile::ColorSchemeFolder(), SFile::UserColorSchemeFolder());
}

std::vector<std::shared_ptr<KlxColorScheme>> KlxColorScheme::colorSchemes(SFile const& builtIn,
                                                                          SFile const& user) {
    std::vector<std::shared_ptr<KlxColorScheme>> schemes;
    AddSchemesIn(builtIn, schemes);
    // Nothing is merged: a user scheme with the name of a built-in one gives a second entry after
    // it.
    AddSchemesIn(user, schemes);
    return schemes;
}

SFile KlxColorScheme::colorSchemeFile() const {
    // With the path "/s/Dusk" and the name "Dusk" this is "/s/Dusk/Dusk.klc".
    return SFile(path_ + "/" + name_ + ".klc");
}

XMLItem const* KlxColorScheme::root() {
    if (root_ == nullptr) {
        XMLReader reader;
        SFile file = colorSchemeFile();
        if (file.Exists() && reader.Parse(file)) root_ = reader.Release();
    }
    // The scheme keeps ownership. A later forXML replaces the tree, so item pointers taken from it
    // before then must not be used afterwards.
    return root_.get();
}

cairo_surface_t* KlxColorScheme::thumbnail() {
    std::string const stem = path_ + "/" + name_;
    if (!thumbnail_) thumbnail_ = DecodeImageFile(stem + ".jpg", "jpeg");
    if (!thumbnail_) thumbnail_ = DecodeImageFile(stem + ".png", "png");
    // The surface stays the scheme's own and goes with it; a caller must not destroy it.
    return thumbnail_.get();
}

void KlxColorScheme::drawThumbnail(DC* dc, SRect const& rect) {
    DrawImage(dc, thumbnail(), rect);
}

void KlxColorScheme::forXML(std::string const& text) {
    XMLReader reader;
    // Text that does not parse drops the tree, so the next lookup goes back to the file through
    // root().
    root_ = reader.Parse(text) ? reader.Release() : nullptr;
}

XMLItem const* KlxColorScheme::child(std::string const& element) {
    XMLItem const* tree = root();
    if (tree == nullptr) return nullptr;
    for (XMLItem const* item = tree->Son(); item != nullptr; item = item->Brother())
        if (item->Is(element)) return item;
    return nullptr;
}

std::string KlxColorScheme::description() {
    return findString("description");
}

PColor KlxColorScheme::colorNamed(std::string const& name) {
    XMLItem const* tree = root();
    if (tree == nullptr) return PColor::White();
    for (XMLItem const* item = tree->Son(); item != nullptr; item = item->Brother())
        if (item->Is("color") && item->Get("name") == name) return item->GetColor("color");
    return PColor::White();
}

std::string KlxColorScheme::findString(std::string const& element) {
    XMLItem const* item = child(element);
    return item != nullptr ? item->TrimmedText() : std::string();
}

double KlxColorScheme::findNumber(std::string const& element) {
    // A missing element or text that is no number gives 0; "12pt" gives 12, as strtod stops at the
    // first character it cannot use.
    return std::strtod(findString(element).c_str(), nullptr);
}

PColor KlxColorScheme::findColor(std::string const& element, PColor const& fallback) {
    if (root() == nullptr) return PColor::White();
    XMLItem const* item = child(element);
    if (item == nullptr) return fallback;
    std::string const text = item->TrimmedText();
    // The text holds a base colour and perhaps a modifier. The base is looked up among this
    // scheme's colours, and the modifier is then applied to what was found.
    PColor const found = colorNamed(PColor::BaseColor(text));
    // White doubles as the "not found" answer of colorNamed, so the two cases cannot be told apart
    // here.
    if (found == PColor::White()) return fallback;
    std::string const modifier = PColor::Modifier(text);
    return modifier.empty() ? found : found.Modify(modifier);
}

void KlxColorScheme::eachColor(std::function<void(PColor const&)> const& block) {
    XMLItem const* tree = root();
    if (tree == nullptr) return;
    for (XMLItem const* item = tree->Son(); item != nullptr; item = item->Brother())
        if (item->Is("color")) block(item->GetColor("color"));
}

KlxColorScheme::Outcome KlxColorScheme::applyTo(Hypertext* hypertext) {
    if (hypertext == nullptr) return Outcome::kFailed;
    Outcome const outcome = applyTo(hypertext, Prefs::Of(hypertext));
    // The views are told just after a success; the other outcomes leave them nothing new to show.
    if (outcome == Outcome::kApplied) NodeFacade(hypertext->Root()).Changed(ChangedPrefs);
    return outcome;
}

KlxColorScheme::Outcome KlxColorScheme::applyTo(Colorful* owner, Prefs* settings) {
    // The reader changes the document only after the whole file has parsed; what it changes
    // is kept here so that a failure while changing leaves the document as it was.
    Colors* table = owner->GetColorTable();
    // Copies, not references: the reader changes the table and the settings themselves.
    Colors::Table const entries = table != nullptr ? table->Entries() : Colors::Table();
    std::optional<Prefs> before;
    if (settings != nullptr) before.emplace(*settings);
    std::ifstream in(colorSchemeFile().UnixPath(), std::ios::binary);
    if (!in) return Outcome::kUnreadable;
    std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // Parsed from text, so that a failure while reading into the document reaches us.
        VeskaColorReader reader(owner);
        return reader.Parse(text) ? Outcome::kApplied : Outcome::kUnreadable;
    } catch (std::exception const&) {
        if (table != nullptr) Restore(*table, entries);
        // The copy exists exactly when settings is not null, so this test also guards reading it.
        if (settings != nullptr) *settings = *before;
        return Outcome::kFailed;
    }
}

}  // namespace weft
