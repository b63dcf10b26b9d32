#include "exchange/readers/ImportGuards.h"

#include <mutex>
#include <set>

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/document/ErrorList.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "platform/Log.h"

namespace weft {

bool MaySetFromImport(Hypertext const* document, std::string const& name) {
    bool const runnable =
        name == "AutoFetchCommand" || name == "HTMLExportCommand" ||
        AttributeInfo(const_cast<Hypertext*>(document)).GetAttributeType(name) == AttributeType::kAction;
    if (!runnable) return true;
    static std::mutex lock;
    static std::set<std::string> logged;
    std::lock_guard hold(lock);
    if (logged.insert(name).second)
        platform::Log(platform::LogLevel::Warning, "an import does not set the attribute " + name);
    return false;
}

void ReportTooDeep(Node const* target) {
    Hypertext* document = target != nullptr ? target->GetHypertext() : nullptr;
    if (ErrorList* errors = document != nullptr ? document->GetErrorList() : nullptr)
        errors->AddReadError("The imported outline is deeper than " + std::to_string(kMaxImportDepth) +
                             " levels; its deeper parts were not made deeper notes.");
}

}  // namespace weft
