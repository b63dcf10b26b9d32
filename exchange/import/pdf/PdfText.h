#pragma once

#include <string>

// The text of a PDF file's pages, a line break apart; none from a file poppler cannot read or
// that is locked. It lives in a module of its own, opened by the first PDF imported: linked into
// the program, poppler and the libraries it needs were mapped by every start.
extern "C" void weft_pdf_text(char const* path, std::string* text);
