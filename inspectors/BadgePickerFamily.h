#pragma once

#include <string>

namespace weft {

// A built-in badge family known by name, with the traits its name gives it.
class BadgePickerFamily {
public:
    explicit BadgePickerFamily(std::string name) : name_(std::move(name)) {}

    std::string const& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool isMonochrome() const { return name_ == "Symbols" || name_ == "Icons"; }
    bool isOversize() const { return name_ == "Avatars"; }

private:
    std::string name_;
};

}  // namespace weft
