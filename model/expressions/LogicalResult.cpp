/*
 * Takes five exact texts as false and any other as true, so "False" and "00" are true.
 */
#include "model/expressions/LogicalResult.h"

namespace weft {

LogicalResult::LogicalResult(std::string const& text)
    : value_(!(text.empty() || text == "false" || text == " false " || text == "0" || text == "never")) {}

}  // namespace weft
