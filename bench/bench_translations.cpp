// Update Translations (the template written and merged into every translation) with ten
// translations, at full size (256 actions of 64 KB, 10 MB mission texts) and on the sample, with
// one source text changed at each run so that every file is merged anew and written; and the
// translated document and its check at full size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "check/briefingcheck.h"
#include "platform/textfile.h"
#include "projectfile/projectfile.h"
#include "support/largebriefing.h"
#include "support/tempfolder.h"
#include "translation/catalog.h"
#include "translation/translateddocument.h"
#include "translation/translationfiles.h"

namespace {

using namespace veltrin;

constexpr const char* Languages[] = {"de", "fr", "es", "it", "pl", "cs", "ru", "uk", "tr", "el"};

BriefingDocument sample()
{
    const auto bytes = readWholeFile(std::string(VELTRIN_SAMPLES_DIR) + "/Sample.brf");
    return parseProjectFile(*bytes)->document;
}

// A project and its ten translations, every entry translated.
struct Project {
    explicit Project(BriefingDocument d) : document(std::move(d))
    {
        path = dir.file("Brief.brf");
        const PoFile pot = briefingTemplate(document, "Brief.brf");
        for (const char* language : Languages) {
            PoFile po = pot;
            po.setHeaderField("Language", language);
            for (PoEntry& e : po.entries)
                if (!e.isHeader())
                    e.str = std::string(language) + ": " + e.id;
            writeWholeFile(translationPathOf(path, language), writePoFile(po));
        }
        updateTranslations(document, path);
    }
    testing::TempFolder dir;
    BriefingDocument document;
    std::string path;
    std::string original = document.Actions[0].Text;
    bool changed = false;  // across the runs Google Benchmark makes of a benchmark
};

// Each run changes the first dialogue's text back and forth: every translation gets one fuzzy
// entry, then loses it again, and all eleven files are written.
void updateWithOneChange(benchmark::State& state, Project& project)
{
    for (auto _ : state) {
        project.changed = !project.changed;
        project.document.Actions[0].Text = project.changed ? project.original + " Over." : project.original;
        const TranslationFilesResult result = updateTranslations(project.document, project.path);
        if (result.written.size() != 11)
            state.SkipWithError("not every file was written");
    }
}

void BM_UpdateTranslationsFullSize(benchmark::State& state)
{
    static Project project(testing::fullSizeBriefing());
    updateWithOneChange(state, project);
}
BENCHMARK(BM_UpdateTranslationsFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpdateTranslationsSample(benchmark::State& state)
{
    static Project project(sample());
    updateWithOneChange(state, project);
}
BENCHMARK(BM_UpdateTranslationsSample)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading one full-size translation, making the translated document and checking it.
void BM_TranslateAndCheckFullSize(benchmark::State& state)
{
    static Project project(testing::fullSizeBriefing());
    for (auto _ : state) {
        const TranslationLoad load = loadTranslation(translationPathOf(project.path, "pl"));
        const TranslatedDocument t = translateDocument(project.document, *load.translation);
        benchmark::DoNotOptimize(checkBriefing(t).summary.errors);
    }
}
BENCHMARK(BM_TranslateAndCheckFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
