// Flush cost of the settings store on a real file: what the end of a frame pays when 1 or 100
// keys changed in it (WAL, synchronous=NORMAL, one transaction per flush), and while another
// connection holds the write lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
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

// What a frame's flush costs while another connection holds the write lock: 300 frames of 16 ms,
// each changing two keys. Reports the median and worst flush; the changes are written once the
// lock is free.
void BM_FlushWhileLocked(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "gw_store_bench_XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / "settings.db";
    gw::Log::SetEcho(false);
    {
        gw::SettingsStore store(file);
        for (int i = 0; i < 500; ++i) store.SetString("level " + std::to_string(i) + " state", "unlocked");
        store.Flush();
        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        std::vector<double> micros;
        for (auto _ : state) {
            sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            micros.clear();
            for (int frame = 0; frame < 300; ++frame) {
                store.SetInt("coins", frame);
                store.SetFloat("machine hours", static_cast<float>(frame) * 0.25f);
                const auto start = std::chrono::steady_clock::now();
                store.Flush();
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count());
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!store.FlushAtQuit()) state.SkipWithError("not written after the lock was released");
        }
        sqlite3_close(other);
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["worst_us"] = micros.back();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushWhileLocked)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
