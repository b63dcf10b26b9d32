#pragma once

#include <memory>
#include <string>

#include "browsers/Chunker.h"
#include "foundation/richtext/AttributedString.h"

namespace weft {

class Node;

// The settings of one explode and, for every piece of the note's text, its title, its plain
// text and its styled text.
class KlxExploder {
public:
    enum TitleType { kFirstSentence = 0, kTwoSentences = 1, kFirstParagraph = 2 };

    void setDelimiter(std::string delimiter) { delimiter_ = std::move(delimiter); }
    std::string const& delimiter() const { return delimiter_; }
    void setDeleteDelimiter(bool flag) { deleteDelimiter_ = flag; }
    void setRemoveTitle(bool flag) { removeTitle_ = flag; }
    void setOmitText(bool flag) { omitText_ = flag; }
    void setTitleType(int type) { titleType_ = type; }
    void setNode(Node* note) { node_ = note; }
    Node* node() const { return node_; }
    void setSampleIndex(int index) { sampleIndex_ = index; }

    // A delimiter, and a note that is no alias with text of its own.
    bool isValid() const;
    // The note's text, from its rich form when it has one; empty when not valid.
    std::string text() const;
    void prepare(int n);
    int count();
    // "Can’t explode" when not valid.
    std::string titleString(int n);
    std::string text(int n);
    platform::AttributedString styledText(int n);
    std::string sampleTitleString() { return titleString(sampleIndex_); }
    std::string sampleText() { return text(sampleIndex_); }
    platform::AttributedString sampleStyledText() { return styledText(sampleIndex_); }

    // The first of ".", "!", "?" and newline, or -1.
    static long endOfSentence(std::string const& text);
    // The first newline, or -1.
    static long endOfParagraph(std::string const& text);

private:
    std::string delimiter_;
    bool deleteDelimiter_ = false;
    bool removeTitle_ = false;
    bool omitText_ = false;
    int titleType_ = kFirstSentence;
    Node* node_ = nullptr;
    int sampleIndex_ = 0;
    std::unique_ptr<Chunker> chunker_;
    std::string chunk_;
};

}  // namespace weft
