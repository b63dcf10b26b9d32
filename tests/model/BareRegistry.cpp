// The model tests make the attributes they need, so their documents start with an empty
// registry rather than the built-in one (whose own tests ask for it explicitly).
#include <gtest/gtest.h>

#include "model/document/DocumentServices.h"
#include "model/document/HypertextConstructionHelp.h"

namespace weft {
namespace {

class BareRegistryServices : public DocumentServices {
public:
    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const override {
        return std::make_shared<HypertextConstructionHelp>();
    }
};

class BareRegistry : public ::testing::Environment {
public:
    void SetUp() override { DocumentServices::Install(std::make_shared<BareRegistryServices>()); }
    void TearDown() override { DocumentServices::Install(nullptr); }
};

::testing::Environment* const kBareRegistry = ::testing::AddGlobalTestEnvironment(new BareRegistry);

}  // namespace
}  // namespace weft
