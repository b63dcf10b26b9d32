#pragma once

#include <memory>
#include <string>

#include "model/document/HypertextFacade.h"

namespace weft {

class Hypertext;
class KlxError;
class Node;

// One run of one error check over a document: every note is visited in document order, and
// each note that needs checking and fails the check gets a record in the error list. A check
// that can tell beforehand that no note needs it walks none: the checks run every few seconds.
class KlxErrorCheck {
public:
    explicit KlxErrorCheck(Hypertext* document) : document_(document) {}
    virtual ~KlxErrorCheck() = default;
    KlxErrorCheck(KlxErrorCheck const&) = delete;
    KlxErrorCheck& operator=(KlxErrorCheck const&) = delete;

    template <class Check>
    static void Run(Hypertext* document) {
        Check check(document);
        if (!check.MayFind()) return;
        check.Prepare();
        HypertextFacade(document).Apply([&check](Node* note) { check.Check(note); });
    }

    // False when no note can need checking.
    virtual bool MayFind() { return true; }
    virtual void Prepare() {}
    void Check(Node* note);

protected:
    // Asked with the note being checked in place.
    virtual bool NeedsChecking() { return true; }
    // Tests the note; posts an error when it fails.
    virtual void Test() {}
    // A new record for the note being checked, or none.
    virtual std::shared_ptr<KlxError> CreateError() { return nullptr; }

    void PostError(std::string const& argument);
    void PostError();

    Hypertext* GetHypertext() const { return document_; }
    // Whether a note of the document was ever given a value of its own of the attribute.
    bool EverHeld(char const* name) const;
    Node* GetNode() const { return node_; }

private:
    void Post(std::shared_ptr<KlxError> error);

    Hypertext* document_;
    Node* node_ = nullptr;
};

}  // namespace weft
