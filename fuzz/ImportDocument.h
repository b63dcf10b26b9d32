// One document shared by the import fuzz targets: making a document takes far longer than an
// import of a small input, so each input starts from the same document emptied of its notes.
// A second one, emptied the same way, is where the imported notes are opened again once saved.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/document/Veska.h"
#include "formats/document/VeskaReader.h"
#include "formats/document/VeskaWriter.h"
#include "formats/keyring/Keyring.h"
#include "model/document/DocumentServices.h"
#include "model/expressions/ArgList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodeText.h"
#include "platform/OperationQueue.h"

// Fontconfig keeps its configuration, read for the default text font, for the whole process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace weft::fuzz {

class NoKeyring : public Keyring {
public:
    std::optional<std::string> Lookup(std::string const&, std::string const&) const override { return {}; }
    bool Store(std::string const&, std::string const&, std::string const&) override { return false; }
};

inline Veska& Emptied(Veska& document) {
    while (Node* note = document.Root()->Son()) NodeDeleter(note).Delete();
    return document;
}

inline Veska& EmptiedDocument() {
    static Veska& document = *[] {
        DocumentServices::Install(std::make_shared<DocumentServices>());
        return new Veska(std::make_shared<NoKeyring>());
    }();
    return Emptied(document);
}

// What a note brings from a reader: its name, text, and the values the readers set, those its
// key attributes name among them.
inline std::vector<std::string> Described(Node* note) {
    std::vector<std::string> description{note->Name(), NodeText(note).GetText()};
    std::string names =
        "RawData;FullName;Email;Organization;Telephone;Address;AIM;URL;ReferenceRIS;Authors;"
        "ReferenceTitle;KeyAttributes;" +
        note->GetString("KeyAttributes");
    for (std::string const& name : ArgList(names, ';'))
        if (!name.empty()) description.push_back(name + "=" + note->GetString(name));
    return description;
}

// Whatever the readers made saves, and opens again with the same notes; anything else aborts.
inline void AssertSavedAndReopened(Veska& document) {
    static Veska& reopened = *new Veska(std::make_shared<NoKeyring>());
    std::ostringstream saved;
    VeskaWriter(&document).Write(saved);
    Emptied(reopened);
    VeskaReader reader(reopened.Root(), nullptr, true);
    if (!reader.Parse(saved.str())) std::abort();
    Node* before = document.Root();
    Node* after = reopened.Root();
    do {
        before = before->Next();
        after = after->Next();
        if ((before == nullptr) != (after == nullptr)) std::abort();
        if (before != nullptr && Described(before) != Described(after)) std::abort();
    } while (before != nullptr);
    // The read takes its notes' words on the document's queue; the process may end after any
    // input, and the pass must not outlive what it reads.
    reopened.IndexQueue().WaitUntilAllFinished();
}

}  // namespace weft::fuzz
