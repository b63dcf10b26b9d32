#pragma once

#include <string>
#include <string_view>

namespace weft {

// The name of a command ("cut:"), interned so that two selectors of one name compare by
// identity. A default selector is empty and equals no named one.
class Selector {
public:
    Selector() = default;
    static Selector Named(std::string_view name);

    std::string const& name() const;
    bool empty() const { return name_ == nullptr; }
    friend bool operator==(Selector a, Selector b) { return a.name_ == b.name_; }

private:
    explicit Selector(std::string const* name) : name_(name) {}
    std::string const* name_ = nullptr;
};

}  // namespace weft
