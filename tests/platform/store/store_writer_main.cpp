// Writes frames to a settings store until it is killed: gw_store_writer <file> <first frame> <keys>.
//
// Frame f sets every key "k<i>" to f, "f" to f + 0.5, "s" to "frame-<f>", sets "even" on even
// frames and deletes it on odd ones, and starts with a DeleteAll() every fifth frame. After each
// successful flush it writes "<f>\n" to stdout, so the parent knows which frames are committed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <first frame> <keys per frame>\n", argv[0]);
        return 1;
    }
    const int first = std::atoi(argv[2]);
    const int keys = std::atoi(argv[3]);
    gw::SettingsStore store(argv[1]);
    if (!store.IsPersistent() || store.MovedAside()) return 3;

    std::string key;
    for (int frame = first;; ++frame) {
        if (frame % 5 == 0) store.DeleteAll();
        for (int i = 0; i < keys; ++i) {
            key = "k" + std::to_string(i);
            store.SetInt(key, frame);
        }
        store.SetFloat("f", static_cast<float>(frame) + 0.5f);
        store.SetString("s", "frame-" + std::to_string(frame));
        if (frame % 2 == 0) {
            store.SetInt("even", frame);
        } else {
            store.DeleteKey("even");
        }
        if (!store.Flush()) return 2;
        const std::string line = std::to_string(frame) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
    }
}
