/*
 * Each update asks the document's word index for its common words and hands them to the cloud
 * view, which lays them out.
 */
#include "inspectors/info/KlxCommonWordsInfoController.h"

#include "foundation/files/SFile.h"
#include "model/document/Hypertext.h"

namespace weft {

KlxCommonWordsInfoController::KlxCommonWordsInfoController(InfoController& controller)
    : KlxInfoPanelController(controller) {
    SFile const file = SFile::ConfigFile("stoplist.txt");
    if (file.Exists()) stopList_.FromFile(file);
}

void KlxCommonWordsInfoController::update() {
    Hypertext* document = hypertext();
    std::shared_ptr<Lynx> const lynx = document != nullptr ? document->GetLynx() : nullptr;
    if (!lynx) return;
    // Works on a copy, so the stop words read from this document do not pile up in stopList_.
    WordList stop = stopList_;
    stop.For(document);
    view_.setWords(lynx->CommonWords(kWords, stop));
    refreshView();
}

}  // namespace weft
