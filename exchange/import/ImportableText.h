#pragma once

#include <memory>
#include <string>

#include "exchange/import/Importable.h"

namespace weft {

// Plain text, pasted or read from a file, tried in turn as a reference, a table, a contact,
// OPML and a tab-indented outline before it is taken as the note's text.
class ImportableText : public Importable {
public:
    // The text is decoded as ImportedText does: what a document cannot hold is left out.
    explicit ImportableText(std::string const& text, std::unique_ptr<SFile> file = nullptr);

    // The outline attempt alone, for the characters of rich text.
    void ReadOutlineOnly() { outlineOnly_ = true; }
    // Every attempt but the outline: rich text read before has made the outline's notes.
    void SkipOutline() { skipOutline_ = true; }

protected:
    void ImportSelf(ImportManager* manager) override;

private:
    bool ImportReference() const;
    bool ImportTable() const;
    bool ImportContact() const;
    bool ImportOPML() const;
    bool ImportOutline() const;
    // Sets the text unless the note holds rich text.
    void SetPlainText() const;

    std::string text_;
    bool outlineOnly_ = false;
    bool skipOutline_ = false;
};

}  // namespace weft
