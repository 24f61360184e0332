// Flush cost of the settings store on a real file: what the end of a frame pays when 1 or 100
// keys changed in it (WAL, synchronous=NORMAL, one transaction per flush).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace {

void BM_FlushChangedKeys(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "gw_store_bench_XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const int changed = static_cast<int>(state.range(0));
    {
        gw::SettingsStore store(std::filesystem::path(folder) / "settings.db");
        // A store of realistic size: a few hundred keys, of which `changed` move each frame.
        for (int i = 0; i < 500; ++i) store.SetString("level " + std::to_string(i) + " state", "unlocked");
        store.Flush();
        std::vector<std::string> keys;
        keys.reserve(static_cast<std::size_t>(changed));
        for (int i = 0; i < changed; ++i) keys.push_back("machine " + std::to_string(i) + " hours");

        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (const std::string& key : keys) store.SetFloat(key, static_cast<float>(frame) * 0.25f);
            if (!store.Flush()) state.SkipWithError("flush failed");
        }
        state.SetItemsProcessed(state.iterations() * changed);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushChangedKeys)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
