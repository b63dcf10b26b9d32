#pragma once

namespace weft {

// One link of the chain that commands travel along until a handler takes them.
class Responder {
public:
    virtual ~Responder() = default;
    Responder* nextResponder() const { return next_; }
    virtual void setNextResponder(Responder* next) { next_ = next; }

private:
    Responder* next_ = nullptr;
};

}  // namespace weft
