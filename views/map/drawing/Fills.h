#pragma once

#include <map>
#include <memory>
#include <string>

#include "views/map/drawing/Fill.h"

namespace weft {

// The picture fills of one drawing policy by name. A fill is made on its first request, also
// when its file is missing, so each picture is looked for and decoded once; none is dropped.
class Fills {
public:
    using Library = std::map<std::string, std::unique_ptr<Fill>>;

    Fills() = default;
    virtual ~Fills() = default;
    Fills(Fills const&) = delete;
    Fills& operator=(Fills const&) = delete;

    // A library of fresh fills of the same names: pictures are read again, cuts not shared.
    virtual std::unique_ptr<Fills> Clone() const;
    virtual Fill* Get(std::string const& name);
    virtual void Draw(DC* dc, std::string const& name, SRect const& rect);

    Library::iterator begin() { return fills_.begin(); }
    Library::iterator end() { return fills_.end(); }
    Library::const_iterator begin() const { return fills_.begin(); }
    Library::const_iterator end() const { return fills_.end(); }

private:
    Library fills_;
};

}  // namespace weft
