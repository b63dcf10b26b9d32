#pragma once

#include <string>

#include "exchange/import/Importable.h"

namespace weft {

// A contact card.
class ImportableVCard : public Importable {
public:
    explicit ImportableVCard(std::string text) : text_(std::move(text)) {}

    // Fills the note from a valid card: its values, the card as text and the Person prototype,
    // made when the document lacks it. False, changing nothing, for any other text.
    static bool Fill(Node* note, std::string const& text);

protected:
    void ImportSelf(ImportManager* manager) override;

private:
    std::string text_;
};

// Rich text: kept as the note's text, whose characters may also make an outline.
class ImportableRTF : public Importable {
public:
    explicit ImportableRTF(std::string const& rtf) : rtf_(Storable(rtf)) {}

    // RTF without the raw control characters that a document's file cannot hold: RTF writes
    // them as escapes, so only damaged RTF loses them.
    static std::string Storable(std::string rtf);

protected:
    void ImportSelf(ImportManager* manager) override;

private:
    std::string rtf_;
};

// A web address with the name the page had. It never reports itself valid, so that the import
// goes on to the other kinds the pasteboard holds.
class ImportableURL : public Importable {
public:
    explicit ImportableURL(std::string url) : url_(std::move(url)) {}
    void SetName(std::string const& name) override { name_ = name; }

protected:
    void ImportSelf(ImportManager* manager) override;

private:
    std::string url_;
    std::string name_;
};

}  // namespace weft
