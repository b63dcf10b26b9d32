#pragma once

namespace weft {

class ActionContext {
public:
    virtual ~ActionContext() = default;
    virtual bool Inhibited() const { return inhibited_; }
    virtual void Inhibited(bool flag) { inhibited_ = flag; }

private:
    bool inhibited_ = false;
};

}  // namespace weft
