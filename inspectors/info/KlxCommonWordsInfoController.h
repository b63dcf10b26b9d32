#pragma once

#include <string>

#include "inspectors/info/KlxCommonWordsView.h"
#include "inspectors/info/KlxInfoPanelController.h"
#include "model/reading/WordList.h"

namespace weft {

// The "common" panel: the words found in the most notes of the document, stop words left out,
// as a word cloud. The stop words are those of "stoplist.txt", read when the panel is made, and
// those of the note named "stoplist", read at every update.
class KlxCommonWordsInfoController : public KlxInfoPanelController {
public:
    static constexpr std::size_t kWords = 150;

    explicit KlxCommonWordsInfoController(InfoController& controller);

    void update() override;
    KlxCommonWordsView& commonWordsView() { return view_; }
    WordList stopList() const { return stopList_; }
    void setStopList(WordList const& list) { stopList_ = list; }
    // The cloud as a PDF picture, for the clipboard.
    std::string copy() const { return view_.pdf(); }

private:
    KlxCommonWordsView view_;
    WordList stopList_;
};

}  // namespace weft
