#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/HTMLCode.h"
#include "export/HTMLMarkupParagraph.h"
#include "export/HTMLTagState.h"
#include "foundation/richtext/AttributedString.h"

namespace weft {

class ExportTemplate;
class Node;

// One note's rich text as an HTML fragment: styles, pictures, anchors, paragraphs, lists and
// headings, with the markup the note's HTML attributes give. All the work happens on
// construction; positions count UTF-16 units of the text without its pictures.
class HTMLMarkup {
public:
    using TagState = HTMLTagState;

    // A limit of 0 takes the whole text; a shorter one ends the fragment with "...".
    HTMLMarkup(Node const* note, Node const* exported, ExportTemplate* exportTemplate, int32_t limit);
    virtual ~HTMLMarkup();
    HTMLMarkup(HTMLMarkup const&) = delete;
    HTMLMarkup& operator=(HTMLMarkup const&) = delete;

    virtual std::string ToString();
    virtual Node const* GetExportedNode() const { return exported_; }
    virtual Node const* GetNode() const { return note_; }
    virtual void Add(HTMLMarkupTag const& tag);
    virtual void Enclose(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    virtual void Insert(HTMLMarkupTag const& open, HTMLMarkupTag const& close);
    virtual bool ListsAreEnabled() const;
    virtual void AddList(int32_t start, int32_t end, char16_t character);
    virtual void AddListItem(int32_t start, int32_t end, int level);
    virtual bool IsProse() const;
    virtual void AddParagraphMarkup(HTMLMarkupParagraph const& paragraph, int k);
    virtual void AddTextLinks();
    virtual void AddWebLinks();
    virtual void Init();
    virtual void AddParagraphs();
    virtual HTMLMarkupParagraphList FindParagraphs() const;
    virtual HTMLMarkupParagraphList AssembleParagraphs(HTMLMarkupParagraphList const& paragraphs) const;
    virtual void AddImages();
    virtual void AddStyleMarkup(std::string const& open, std::string const& close, int mask);
    virtual void AddUnderlineMarkup(std::string const& open, std::string const& close, int mask);
    virtual void AddStrikeMarkup(std::string const& open, std::string const& close);
    // Called after each still picture is placed; pictures are written elsewhere.
    virtual void ExportImageFile(std::string const& name, Node const* note, int index) {}

    // Where the limit ends the text.
    int32_t LimitedEnd() const { return code_->End(); }
    // The one font size over [start, end): 0 for mixed sizes, -1 when the text has no fonts.
    double ConstantFontSize(int32_t start, int32_t end) const;
    // The UTF-16 units of the note's text in its first bytes, pictures left out.
    static int32_t UnitsOf(std::string const& text, std::size_t bytes);

private:
    struct Run {
        int32_t start;
        int32_t end;
        platform::TextAttributes const* attributes;
    };
    struct Picture {
        int32_t position;
        std::shared_ptr<platform::Attachment const> attachment;
    };
    template <typename Same, typename Marked>
    void InsertRuns(std::string const& open, std::string const& close, Same same, Marked marked);
    void MarkupLinks(bool textLinks);
    void ReadText();

    Node const* note_;
    Node const* exported_;
    ExportTemplate* template_;
    platform::AttributedString rich_;
    icu::UnicodeString text_;
    bool hasFonts_ = false;
    std::vector<Run> runs_;
    std::vector<Picture> pictures_;
    std::unique_ptr<HTMLCode> code_;
};

}  // namespace weft
