#include "exchange/import/pdf/PdfText.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>

extern "C" void weft_pdf_text(char const* path, std::string* text) {
    // A damaged file's complaints go nowhere: it simply gives less text.
    static bool const quiet = [] {
        poppler::set_debug_error_function([](std::string const&, void*) {}, nullptr);
        return true;
    }();
    (void)quiet;
    std::unique_ptr<poppler::document> const pdf(poppler::document::load_from_file(path));
    if (pdf == nullptr || pdf->is_locked()) return;
    for (int index = 0; index < pdf->pages(); ++index) {
        std::unique_ptr<poppler::page> const page(pdf->create_page(index));
        if (page == nullptr) continue;
        poppler::byte_array const utf8 = page->text().to_utf8();
        if (!text->empty()) *text += '\n';
        text->append(utf8.begin(), utf8.end());
    }
}
