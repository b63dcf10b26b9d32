/*
 * Finds out what a piece of plain text is and fills the target note to match. The constructor
 * decodes the text once, and ImportSelf offers it to one reader after another until one returns
 * true. Text that none accepts goes to the manager's structured import or, without a manager,
 * becomes the note's own text.
 */
#include "exchange/import/ImportableText.h"

#include <unicode/unistr.h>

#include "exchange/import/ImportManager.h"
#include "exchange/import/ImportablePasteItems.h"
#include "exchange/readers/ImportedText.h"
#include "exchange/readers/OPMLReader.h"
#include "exchange/readers/Ref.h"
#include "exchange/readers/Spreadsheet.h"
#include "exchange/readers/TabbedTextReader.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/changes/StChanges.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"

namespace weft {
namespace {

// Counted in UTF-16 units: a table of 1999 units is also kept as the note's text, one of 2000 is
// not.
constexpr std::size_t kLongestTableText = 1999;

// An accented letter of two UTF-8 bytes counts as 1 here, and a character beyond U+FFFF as 2.
std::size_t Utf16Length(std::string const& text) {
    return static_cast<std::size_t>(icu::UnicodeString::fromUTF8(text).length());
}

// Makes room for the notes a reader put inside the target.
void Enlarge(Node* target) {
    StChanges batch(target);
    NodeFacade(target).SetDouble("Width", 5);
    NodeFacade(target).SetDouble("Height", 5);
}

}  // namespace

ImportableText::ImportableText(std::string const& text, std::unique_ptr<SFile> file)
    : Importable(std::move(file)), text_(ImportedText::Decode(text)) {}

void ImportableText::ImportSelf(ImportManager* manager) {
    // The result is ignored in this mode, since the rich text already in the note stands when
    // there is no outline. Otherwise the order of the attempts decides: the first to return true
    // ends the chain.
    if (outlineOnly_) {
        ImportOutline();
    } else if (!ImportReference() && !ImportTable() && !ImportContact() && !ImportOPML() &&
               (skipOutline_ || !ImportOutline())) {
        if (manager != nullptr)
            manager->ImportStructuredText(text_);
        else
            SetPlainText();
    }
    SetValid(true);
    SetDontCreate(false);
}

bool ImportableText::ImportReference() const {
    Ref const reference(text_);
    if (!reference.IsValid()) return false;
    NodeName(Target()).SetName("");
    NodeFacade(Target()).SetPrototype(BuiltInPrototypes(Target()->GetHypertext()).ForReference());
    reference.Set(Target());
    return true;
}

bool ImportableText::ImportTable() const {
    Spreadsheet table(text_);
    table.For(Target());
    if (!table.IsValid()) return false;
    if (Utf16Length(text_) <= kLongestTableText) SetPlainText();
    NodeName(Target()).SetName("imported spreadsheet");
    Enlarge(Target());
    return true;
}

bool ImportableText::ImportContact() const {
    return ImportableVCard::Fill(Target(), text_);
}

bool ImportableText::ImportOPML() const {
    // A text file is not tried as OPML, while pasted text, which has no file, is. The comparison
    // is case-sensitive, so "TXT" does not match.
    if (GetFile() != nullptr && (GetFile()->Extension() == "text" || GetFile()->Extension() == "txt"))
        return false;
    OPMLReader reader(Target());
    if (!reader.Parse(text_) || reader.GetRoot() == nullptr) return false;
    // Another root still counts as handled: the note gets the message, and returning true keeps
    // the later attempts away.
    if (!reader.GetRoot()->Is("OPML") && !reader.GetRoot()->Is("opml"))
        NodeText(Target()).SetText(
            "Kelpforge was unable to parse this OPML file. Is it valid OPML? If it is, please contact "
            "Kelpforge Tech Support.");
    NodeName(Target()).SetName("Imported OPML");
    return true;
}

bool ImportableText::ImportOutline() const {
    TabbedTextReader reader(Target());
    if (!reader.CanRead(text_)) {
        // The second try takes a lone carriage return as the line ending. The setting stays on the
        // reader, so Parse splits the text the way CanRead accepted it.
        reader.LineEnding('\r');
        if (!reader.CanRead(text_)) return false;
    }
    reader.Parse(text_);
    SetPlainText();
    NodeName(Target()).SetName("imported outline");
    Enlarge(Target());
    return true;
}

void ImportableText::SetPlainText() const {
    NodeText const text(Target());
    if (!text.HasRTF() && !text.HasRTFD()) text.SetText(text_);
}

}  // namespace weft
