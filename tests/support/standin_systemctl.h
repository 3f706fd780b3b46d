// The stand-in systemctl of tests/support/standin first on PATH, its log in a temporary folder,
// and the user's units in that folder; the environment is put back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "support/tempfolder.h"

namespace quillory::testing {

class StandInSystemctl {
public:
    explicit StandInSystemctl(const std::filesystem::path& root) : root_(root) {
        std::filesystem::create_directories(root);
        keep("PATH");
        keep("XDG_CONFIG_HOME");
        ::setenv("PATH",
                 (std::string(QUILLORY_STANDIN_DIR) + ":" + saved_[0].value_or("/usr/bin:/bin")).c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("STANDIN_LOG", log().c_str(), 1);
        managerRuns(true);
    }
    ~StandInSystemctl() {
        const char* names[] = {"PATH", "XDG_CONFIG_HOME"};
        for (int k = 0; k < 2; ++k) {
            if (saved_[k])
                ::setenv(names[k], saved_[k]->c_str(), 1);
            else
                ::unsetenv(names[k]);
        }
        ::unsetenv("STANDIN_LOG");
        ::unsetenv("STANDIN_MANAGER_STATUS");
    }
    StandInSystemctl(const StandInSystemctl&) = delete;
    StandInSystemctl& operator=(const StandInSystemctl&) = delete;

    void managerRuns(bool runs) { ::setenv("STANDIN_MANAGER_STATUS", runs ? "0" : "1", 1); }
    std::filesystem::path log() const { return root_ / "systemctl.log"; }
    std::filesystem::path units() const { return root_ / "config" / "systemd" / "user"; }
    // The calls made, one a line, and forgets them.
    std::string calls() {
        std::string text = readFile(log());
        std::filesystem::remove(log());
        return text;
    }

private:
    void keep(const char* name) {
        const char* value = std::getenv(name);
        saved_[count_++] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::filesystem::path root_;
    std::optional<std::string> saved_[2];
    int count_ = 0;
};

}  // namespace quillory::testing
