#pragma once

#include <string>
#include <vector>

#include "exchange/import/PasteboardData.h"

namespace weft {

// The kinds the import manager reads, and the items it reads them from. A pasteboard of this
// platform offers MIME types, one item holding a list of URIs; the import reads one item per
// URI, local files apart from other addresses, and its own names for contacts and pictures.
struct PasteboardKinds {
    static constexpr char kPlainText[] = "text/plain;charset=utf-8";
    static constexpr char kRTF[] = "text/rtf";
    static constexpr char kURL[] = "public.url";
    static constexpr char kURLName[] = "public.url-name";
    static constexpr char kFileURL[] = "public.file-url";
    static constexpr char kVCard[] = "public.vcard";
    static constexpr char kImage[] = "public.image";
    static constexpr char kCalendar[] = "text/calendar";
    static constexpr char kDevonThinkPro2[] = "DevonThinkPro2RecordPboardType";
    static constexpr char kDevonThink2[] = "DevonThink2RecordPboardType";
    static constexpr char kDeliciousMonster[] = "com.delicious-monster.library3.attribute-dictionary";

    // The items as the import reads them; kinds it does not rename stay as offered, in the
    // first item. None for an empty pasteboard.
    static std::vector<PasteboardData> ItemsOf(PasteboardData const& read);
    // The path of a file: URI naming a file of this machine; empty for any other URI.
    static std::string LocalPath(std::string const& uri);
};

}  // namespace weft
