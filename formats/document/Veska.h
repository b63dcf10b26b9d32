#pragma once

#include <memory>

#include "formats/keyring/Keyring.h"
#include "formats/settings/Prefs.h"
#include "model/document/Hypertext.h"

namespace weft {

// A hypertext of the XML kind, the kind of every document the program makes or opens. Its
// settings are made with it, before its attribute registry, so the colour scheme read while
// the registry is built can set them.
class Veska : public Hypertext {
public:
    explicit Veska(std::shared_ptr<Keyring> keyring = Keyring::System());
    ~Veska() override;

    bool IsWeftwander() const override { return false; }
    bool IsVeska() const override { return true; }
    Node* FromScrap(std::string const& clip, Node* parent, Node* elder, NodeVector& made) override;

    Prefs& GetPrefs() const { return *prefs_; }

private:
    std::shared_ptr<Prefs> prefs_;
};

}  // namespace weft
