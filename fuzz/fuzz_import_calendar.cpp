// Pastes arbitrary iCalendar text through the import manager: one note per event read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/import/CalendarEvents.h"
#include "exchange/import/ImportManager.h"
#include "fuzz/ImportDocument.h"
#include "fuzz/OneItemSource.h"

// Counts the events by reading the text directly, then pastes it into an emptied document and
// compares that count with the root's children.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    weft::Veska& document = weft::fuzz::EmptiedDocument();
    std::string const text(reinterpret_cast<const char*>(data), size);
    std::size_t const events = weft::ReadCalendarEvents(text).size();
    weft::PasteboardData item;
    item.Put(weft::PasteboardKinds::kCalendar, text);
    weft::fuzz::Paste(document, item);
    std::size_t notes = 0;
    for (weft::Node* note = document.Root()->Son(); note != nullptr; note = note->Brother()) ++notes;
    // Text without events must still make one note: 0 events expect max(0, 1) = 1, and 3 expect 3.
    if (notes != std::max<std::size_t>(events, 1)) std::abort();
    weft::fuzz::AssertSavedAndReopened(document);
    return 0;
}
