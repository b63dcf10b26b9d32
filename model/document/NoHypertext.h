#pragma once

#include <memory>

#include "model/document/Hypertext.h"
#include "model/collections/SelectionPolicy.h"

namespace weft {

// The selection of the null document: it never selects anything, whatever selection the
// installed document services would give a real document.
class NoSelectionPolicy : public SelectionPolicy {};

// The shared null document: never valid, not editable, with no document object and a
// selection policy that selects nothing.
class NoHypertext : public Hypertext {
public:
    static NoHypertext* Get();

    bool IsValid() const override { return false; }
    bool CanEdit() const override { return false; }
    bool IsTrusted() const override { return false; }
    void SetDocument(std::weak_ptr<DocumentObject>) override {}
    std::shared_ptr<DocumentObject> GetDocument() const override { return nullptr; }
    std::shared_ptr<SelectionPolicy> Selection() const override { return selection_; }

private:
    NoHypertext() = default;

    std::shared_ptr<SelectionPolicy> selection_ = std::make_shared<NoSelectionPolicy>();
};

}  // namespace weft
