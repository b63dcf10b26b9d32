#pragma once

#include "views/controls/gtk/KlxTextField.h"

namespace weft {

// A text field whose caret is black while it is edited, whatever colour its text shows, so
// that the caret stays visible in a pale title.
class KlxTextFieldWithBlackInsertionPoint : public KlxTextField {
public:
    void becomeFirstResponder() override { setCaretColor(PColor::Black()); }
};

}  // namespace weft
