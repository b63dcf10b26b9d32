#pragma once

#include "model/nodes/Hypertext.h"

namespace weft {

// The shared null document: never valid, not editable, with no document object and a
// selection policy that selects nothing.
class NoHypertext : public Hypertext {
public:
    static NoHypertext* Get();

    bool IsValid() const override { return false; }
    bool CanEdit() const override { return false; }
    void SetDocument(std::weak_ptr<DocumentObject>) override {}
    std::shared_ptr<DocumentObject> GetDocument() const override { return nullptr; }

private:
    NoHypertext() = default;
};

}  // namespace weft
