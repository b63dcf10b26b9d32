/*
 * Tries the kinds a pasteboard offers in a fixed order and lets the first that succeeds end the
 * import. Book records and calendars are read here; URLs, files, cards, rich and plain text and
 * pictures go through an Importable, run on the current target by ImportIt. Between items
 * NextTarget moves the target on to a new sibling, so the steps share target_, targets_ and the
 * two result flags, and their order matters.
 */
#include "exchange/import/ImportManager.h"

#include <unicode/unistr.h>

#include <memory>

#include "exchange/import/CalendarEvents.h"
#include "exchange/import/DeliciousMonsterValet.h"
#include "exchange/import/ImportLimits.h"
#include "exchange/import/ImportSource.h"
#include "exchange/import/Importable.h"
#include "exchange/import/ImportableImageFile.h"
#include "exchange/import/ImportableText.h"
#include "exchange/import/PasteboardKinds.h"
#include "exchange/import/PropertyListRecord.h"
#include "exchange/readers/ImportedText.h"
#include "foundation/text/Parser.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "language/text/TextFunctions.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"

namespace weft {
namespace {

using Kinds = PasteboardKinds;

constexpr int32_t kShortName = 9;
constexpr int32_t kLongestUncut = 100;
constexpr int32_t kFarBreak = 257;
constexpr int32_t kWordBreakFrom = 255;
constexpr char kDevonThinkItem[] = "x-devonthink-item://";

bool IsSentenceBreak(char16_t c) {
    return c == u'.' || c == u'?' || c == u'!' || c == u'\r' || c == u'\n';
}

// The item's data of the kind, unless it is larger than the import takes.
std::optional<std::string> Within(std::optional<std::string> data) {
    // With the default limit, 268435456 bytes pass and one more is refused. Callers can't tell
    // refused data from data not offered.
    if (data && static_cast<std::int64_t>(data->size()) > ImportLimits::Current().bytes) return std::nullopt;
    return data;
}

bool IsWordBreak(char16_t c) {
    return c == u' ' || c == u'\t' || c == u',';
}

}  // namespace

// The source is held by reference and must outlive the manager. The caller's note counts among the
// targets from the start, before anything is imported.
ImportManager::ImportManager(ImportSource& source, Node* target, Node* parent)
    : source_(source),
      target_(target),
      parent_(parent),
      targets_(target),
      allowAdornments_(source.allowAdornments()) {}

Importer::Maker ImportManager::Maker() {
    return [](ImportSource& source, Node* target, Node* parent) -> std::unique_ptr<Importer> {
        return std::make_unique<ImportManager>(source, target, parent);
    };
}

bool ImportManager::CanPaste() const {
    for (char const* kind : {Kinds::kURL, Kinds::kVCard, Kinds::kRTF, Kinds::kPlainText, Kinds::kDeliciousMonster,
                             Kinds::kImage, Kinds::kCalendar})
        if (source_.has(kind)) return true;
    return false;
}

bool ImportManager::Import() {
    bool const hasText = source_.has(Kinds::kPlainText);
    // The name taken from the text comes first so that later steps can replace it, as an event's
    // summary does.
    if (hasText) ChooseName();
    // No return follows: this only adds a URL, and a record with no other kind beside it ends in
    // the failure at the bottom.
    if (source_.has(Kinds::kDevonThinkPro2) || source_.has(Kinds::kDevonThink2)) DevonThinkURL();
    if (source_.has(Kinds::kDeliciousMonster)) {
        ImportDeliciousMonster();
        return true;
    }
    if (source_.has(Kinds::kCalendar)) {
        ImportCalendar();
        return true;
    }
    // URLs don't end the import, since text or a picture offered with them may still add to the
    // note; the flag keeps the import a success when nothing else works.
    bool importedURLs = false;
    if (source_.has(Kinds::kURL)) {
        ImportURL();
        importedURLs = true;
    }
    if (source_.has(Kinds::kFileURL)) {
        ImportFiles();
        if (valid_) return true;
    }
    if (source_.has(Kinds::kVCard)) {
        ImportItems(Kinds::kVCard);
        if (valid_) return true;
    }
    if (source_.has(Kinds::kRTF)) {
        // Both passes run, and valid_ then holds the answer of the last item that ran, rich or
        // plain; earlier answers are not kept.
        ImportItems(Kinds::kRTF);
        ImportStructuredText(true);
        if (valid_) return true;
    }
    if (hasText) {
        ImportStructuredText();
        if (valid_) return true;
    }
    if (source_.has(Kinds::kImage)) {
        ImportImage();
        if (importedURLs || valid_) return true;
        dontCreate_ = true;
        return false;
    }
    if (importedURLs) return true;
    dontCreate_ = true;
    return false;
}

void ImportManager::ReplaceTargetWith(Node* note) {
    target_ = note;
    // The list starts over, so notes made earlier in this import are no longer reported, and
    // NextTarget works from the new note.
    targets_ = NodeVector(note);
}

void ImportManager::ImportStructuredText(std::string const& text) {
    structuredText_ = text;
    SetTextIfNeeded(NodeText(target_));
    // When this is called while ImportIt runs an item, the item's own IsValid overwrites the flag
    // afterwards.
    valid_ = true;
}

void ImportManager::SetTextIfNeeded(NodeText const& text) const {
    if (!text.HasRTFD() && !text.HasRTF()) text.SetText(structuredText_);
}

bool ImportManager::ImportIt(Importable* item) {
    item->Import(target_, parent_, this);
    valid_ = item->IsValid();
    dontCreate_ = item->DontCreate();
    return dontCreate_;
}

void ImportManager::ImportStructuredText(bool afterRichText) {
    // Rich text has read its characters as an outline already: its notes are made once.
    ImportItems(Kinds::kPlainText, [afterRichText](Importable& item) {
        if (auto* text = dynamic_cast<ImportableText*>(&item); text != nullptr && afterRichText)
            text->SkipOutline();
    });
}

void ImportManager::ImportURL() {
    // The pasteboard has one name, given to each URL item; it is empty when none is offered.
    std::string const name = source_.stringForType(Kinds::kURLName).value_or(std::string());
    ImportItems(Kinds::kURL, [&name](Importable& item) { item.SetName(name); });
}

void ImportManager::NextTarget() {
    // The new note is placed after the current target and then becomes it, so a run of items keeps
    // the order in which it was read.
    target_ = NodeMaker(target_->GetHypertext()).Make("new", parent_, target_);
    targets_.push_back(target_);
}

void ImportManager::ImportItems(std::string const& type, std::function<void(Importable&)> const& block) {
    bool first = true;
    for (PasteboardData const* item : source_.pasteboardItems()) {
        std::optional<std::string> const data = source_.stringForItem(*item, type);
        // An item without this kind is passed over before NextTarget, so it makes no note and
        // doesn't use up the first target.
        if (!data) continue;
        std::unique_ptr<Importable> importable = Importable::Create(*data, type);
        if (!first) NextTarget();
        first = false;
        if (importable == nullptr) continue;
        if (block) block(*importable);
        ImportIt(importable.get());
    }
}

void ImportManager::ImportFiles() {
    bool first = true;
    for (PasteboardData const* item : source_.pasteboardItems()) {
        std::unique_ptr<Importable> importable = source_.importableForItem(*item, Kinds::kFileURL);
        // The first item that yields no importable ends the loop; later items are not looked at,
        // and valid_ keeps the answer of whatever ran last.
        if (importable == nullptr) break;
        if (!first) NextTarget();
        first = false;
        ImportIt(importable.get());
    }
}

void ImportManager::ImportDeliciousMonster() {
    DeliciousMonsterValet const valet;
    bool first = true;
    for (PasteboardData const* item : source_.pasteboardItems()) {
        if (!first) NextTarget();
        first = false;
        std::optional<std::string> const bytes = Within(source_.stringForItem(*item, valet.flavor()));
        std::optional<PropertyListRecord> const record = bytes ? PropertyListRecord::Read(*bytes) : std::nullopt;
        // A null record changes nothing, but the item has its note by now and may still take a
        // URL.
        valet.import(record ? &*record : nullptr, target_);
        if (std::optional<std::string> url = source_.stringForItem(*item, Kinds::kURL)) target_->Set("URL", *url);
    }
    valid_ = true;
}

void ImportManager::ImportCalendar() {
    Node* const prototype = BuiltInPrototypes(target_->GetHypertext()).HasEventPrototype();
    bool first = true;
    for (PasteboardData const* item : source_.pasteboardItems()) {
        std::optional<std::string> const text = Within(source_.stringForItem(*item, Kinds::kCalendar));
        if (!text) continue;
        for (CalendarEvent const& event : ReadCalendarEvents(*text)) {
            // The flag spans the outer loop too, so only the first event of the whole pasteboard
            // fills the caller's note: three events make two siblings.
            if (!first) NextTarget();
            first = false;
            if (!event.summary.empty()) target_->Set("Name", event.summary);
            if (!event.location.empty()) target_->Set("Subtitle", event.location);
            if (!event.url.empty()) target_->Set("URL", event.url);
            NodeFacade const facade(target_);
            // Both times are written even when the event lacks one, so a date the note had gives
            // way to Never.
            facade.SetTime("StartDate", event.start.value_or(STime::Never()));
            facade.SetTime("EndDate", event.end.value_or(STime::Never()));
            if (prototype != nullptr) facade.SetPrototype(prototype);
        }
    }
    valid_ = true;
}

void ImportManager::ImportImage() {
    std::optional<ImportedImage> image = source_.image();
    if (!image) return;
    ImportableImageFile item(std::move(*image));
    ImportIt(&item);
}

void ImportManager::ChooseName() {
    std::optional<std::string> const text = source_.stringForType(Kinds::kPlainText);
    if (!text) return;
    NodeName(target_).SetName(ChooseName(ImportedText::Decode(*text)));
}

std::string ImportManager::ChooseName(std::string const& text) const {
    icu::UnicodeString const units = icu::UnicodeString::fromUTF8(text);
    int32_t const length = units.length();
    if (length <= kShortName) return text;
    int32_t cut = -1;
    // The cut falls on the first sentence break, which is itself left out: "Buy milk. Call Ann" is
    // cut at 8 and gives "Buy milk".
    for (int32_t i = 0; i < length && cut < 0; ++i)
        if (IsSentenceBreak(units.charAt(i))) cut = i;
    // A break at 257 or later would make a very long name, so the first blank or comma from 255 on
    // is taken instead; without one the far break stands.
    if (cut >= kFarBreak) {
        for (int32_t i = kWordBreakFrom; i < length; ++i)
            if (IsWordBreak(units.charAt(i))) {
                cut = i;
                break;
            }
    }
    // Reached only when the text has no sentence break: 100 units are kept whole, 101 are cut to
    // 100, even inside a word.
    if (cut < 0) {
        if (length <= kLongestUncut) return text;
        cut = kLongestUncut;
        // Never between the halves of a surrogate pair.
        if (U16_IS_LEAD(units.charAt(cut - 1))) --cut;
    }
    std::string name;
    units.tempSubString(0, cut).toUTF8String(name);
    return Parser::Trim(name);
}

void ImportManager::DevonThinkURL() {
    std::optional<std::string> record = Within(source_.stringForType(Kinds::kDevonThinkPro2));
    if (!record) record = Within(source_.stringForType(Kinds::kDevonThink2));
    if (!record) return;
    XMLReader reader;
    reader.Parse(*record);
    // The identifier is the first string of the first array under the root; if a step is missing,
    // the URL stays untouched.
    XMLItem* root = reader.GetRoot();
    XMLItem* array = root != nullptr ? root->First("array") : nullptr;
    XMLItem* identifier = array != nullptr ? array->First("string") : nullptr;
    if (identifier == nullptr) return;
    // The identifier is data: encoded as the language's urlEncode does, never evaluated.
    target_->Set("URL", kDevonThinkItem + AAURLEncode(nullptr).Transform(std::string(identifier->Text())));
}

}  // namespace weft
