/*
 * Keeps stamps in a vector, finds and edits them, and carries them to and from XML. Lookups return
 * copies, so a caller changes a stamp by altering the copy and passing it to Replace. ToXML writes
 * one element per stamp in list order; AddStamp reads one such element and appends through Add, so
 * feeding the elements in as written restores the order.
 */
#include "model/agents/StampList.h"

#include <algorithm>

#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {

StampList& StampList::NoStamps() {
    static NullStampList empty;
    return empty;
}

Stamp StampList::Get(std::string const& name) const {
    auto found = std::find_if(stamps_.begin(), stamps_.end(),
                              [&name](Stamp const& stamp) { return stamp.GetName() == name; });
    return found != stamps_.end() ? *found : Stamp();
}

Stamp StampList::Get(int index) const {
    return index >= 0 && index < size() ? stamps_[index] : Stamp();
}

void StampList::Replace(int index, Stamp const& stamp) {
    if (index >= 0 && index < size()) stamps_[index] = stamp;
}

void StampList::Remove(int index) {
    if (index >= 0 && index < size()) stamps_.erase(stamps_.begin() + index);
}

void StampList::Move(int from, int to) {
    if (from < 0 || to < 0 || from == to || from >= size() || to > size()) return;
    Stamp moved = stamps_[from];
    stamps_.insert(stamps_.begin() + to, moved);
    // The insert comes first, so when to is below from the old copy has shifted up by one. With A
    // B C D, Move(3, 1) makes A D B C D and erases index 4; Move(0, 3) makes A B C A D and erases
    // index 0.
    stamps_.erase(stamps_.begin() + (to < from ? from + 1 : from));
}

void StampList::Apply(std::function<void(Stamp const&)> const& block) const {
    for (Stamp const& stamp : stamps_) block(stamp);
}

void StampList::ToXML(XMLWriter& writer) const {
    std::ostream& out = writer.OutputStream();
    writer.Open("menu");
    writer.Put("name", "Value");
    writer.Put("kind", "stamps");
    writer.EndTag(false);
    for (Stamp const& stamp : stamps_) {
        writer.Open("stamp");
        writer.Put("name", stamp.GetName());
        writer.EndTag(true);
        out << XMLWriter::ToXML(stamp.GetAction(), false);
        writer.Close("stamp");
    }
    writer.Close("menu");
}

void StampList::AddStamp(XMLItem const* item) {
    std::string name(item->Get("name"));
    std::string text(item->Text());
    std::string action;
    if (!text.empty()) {
        // The XML parser gives back the stored carriage returns as line feeds.
        std::replace(text.begin(), text.end(), '\n', '\r');
        action = std::move(text);
    } else if (item->Has("action")) {
        action = item->Get("action");
    } else {
        // With neither text nor an action, an element with attribute Color and value red becomes
        // the action Color=red.
        action = std::string(item->Get("attribute")) + "=" + std::string(item->Get("value"));
    }
    Add(Stamp(std::move(name), std::move(action)));
}

}  // namespace weft
