#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "export/MarkupExportElement.h"
#include "model/reading/Lynx.h"
#include "model/reading/WordList.h"

namespace weft {

class Hypertext;

// "cloud", "notecloud": the most common words of the designated note, each in the markup of
// one of five size classes; neighbouring words of one class share one pair of markup.
class MarkupCloud : public MarkupNodeRelative {
public:
    static constexpr int kMaxWords = 100;

    MarkupCloud(std::string name, std::string arguments);

    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;

    // Opens the word's class unless it is the open one, then writes the word.
    virtual void ExportWord(std::ostream& stream, std::string const& word, std::string const& start,
                            std::string const& end, int wordClass) const;
    virtual int GetMaxWords() const;
    virtual std::vector<WordRecord> CommonWords(Node const* note, ExportTemplate* exportTemplate,
                                                int max) const;
    // "stoplist.txt", when there is one, and the document's "stoplist" note.
    virtual void InitializeStopList(Hypertext* document) const;

protected:
    // The maximum read from the argument at the index, else kMaxWords.
    int MaxWordsFrom(long index) const;
    WordList& StopList() const { return stopList_; }

private:
    // Kept between uses as the element's state: evaluation is on one thread at a time.
    mutable std::string closing_;
    mutable int openClass_ = -1;
    mutable WordList stopList_;
};

// "sectioncloud": the words of the designated note and every note under it.
class MarkupCloudSection : public MarkupCloud {
public:
    using MarkupCloud::MarkupCloud;
    std::vector<WordRecord> CommonWords(Node const* note, ExportTemplate* exportTemplate,
                                        int max) const override;
};

// "documentcloud": the words of the whole document; its argument is the maximum.
class MarkupCloudDocument : public MarkupCloud {
public:
    using MarkupCloud::MarkupCloud;
    int GetMaxWords() const override;
    std::vector<WordRecord> CommonWords(Node const* note, ExportTemplate* exportTemplate,
                                        int max) const override;
};

}  // namespace weft
