// One periodic error scan of a document of 1,000 smart adornments with queries and 1,000
// notes with display expressions among 10,000 plain notes; one in ten of each cannot run.
// The first scan fills the error list; the ones measured find it unchanged.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "language/Language.h"
#include "model/errors/HypertextError.h"
#include "model/errors/KlxErrorList.h"
#include "model/nodes/Adornment.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace {

constexpr int kQueries = 1000;
constexpr int kExpressions = 1000;
constexpr int kPlainNotes = 10000;

struct Document {
    Document() {
        weft::DocumentServices::Install(std::make_shared<weft::DocumentServices>());
        weft::InstallLanguage();
        hypertext = std::make_unique<weft::Hypertext>();
        hypertext->SetErrorList(errors);
        weft::Node* root = hypertext->Root();
        for (int i = 0; i < kQueries; ++i) {
            weft::Node* adornment = weft::Adornment::Create(root, nullptr, 0, 0, true);
            adornment->Set("AgentQuery", std::string(i % 10 == 0 ? "$NoSuchAttribute==1" : "$Checked==true"));
        }
        for (int i = 0; i < kExpressions; ++i) {
            weft::Node* note = weft::Node::Create("Shown " + std::to_string(i), root);
            note->Set("DisplayExpression",
                      std::string(i % 10 == 0 ? "$Name+$NoSuchAttribute" : "$Name+\" (\"+$ChildCount+\")\""));
        }
        for (int i = 0; i < kPlainNotes; ++i) weft::Node::Create("Note " + std::to_string(i), root);
        weft::HypertextError(hypertext.get()).PeriodicScan();
    }
    std::shared_ptr<weft::KlxErrorList> errors = std::make_shared<weft::KlxErrorList>();
    std::unique_ptr<weft::Hypertext> hypertext;
};

void BM_PeriodicScan(benchmark::State& state) {
    static Document document;
    for (auto _ : state) weft::HypertextError(document.hypertext.get()).PeriodicScan();
    state.counters["errors"] = document.errors->Count();
}
BENCHMARK(BM_PeriodicScan)->Unit(benchmark::kMillisecond);

}  // namespace
