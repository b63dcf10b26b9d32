#pragma once

#include "export/ExportElement.h"

namespace weft::test {

// A template element of the given type (0 plain, 1 note text, 2 children's place, 3 included
// note, 4 literal text), for exporters that hand their pieces to a view by hand.
inline ExportElement const* ElementOfType(int type) {
    class Typed : public ExportElement {
    public:
        explicit Typed(int type) : type_(type) {}
        int Type() const override { return type_; }

    private:
        int type_;
    };
    static Typed const elements[] = {Typed(0), Typed(1), Typed(2), Typed(3), Typed(4)};
    return &elements[type];
}

}  // namespace weft::test
