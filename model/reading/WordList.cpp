/*
 * Gathers stop words from a file, a stream or a document's note; all three sources end in
 * FromStream, which lower-cases each word before inserting it. Lookups match exactly, so a caller
 * filters a word first to find it.
 */
#include "model/reading/WordList.h"

#include <fstream>
#include <sstream>

#include "foundation/files/SFile.h"
#include "model/collections/NodeFinder.h"
#include "model/document/Hypertext.h"
#include "model/nodes/NodeText.h"

namespace weft {

void WordList::FromFile(SFile const& file) {
    clear();
    std::ifstream in(file.UnixPath());
    if (in) FromStream(in);
}

void WordList::For(Hypertext* document) {
    if (document == nullptr) return;
    Node* note = NodeFinder(document).FindNodeNamed("stoplist");
    if (note == nullptr) return;
    std::istringstream in(NodeText(note).IndexText());
    FromStream(in);
}

std::string WordList::Filter(std::string const& word) {
    std::string filtered = word;
    // Bytes above 127 are untouched, so UTF-8 sequences stay intact: "The" becomes "the", but an
    // accented capital keeps its case.
    for (char& c : filtered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return filtered;
}

void WordList::FromStream(std::istream& in) {
    std::string word;
    while (in >> word) insert(Filter(word));
}

}  // namespace weft
