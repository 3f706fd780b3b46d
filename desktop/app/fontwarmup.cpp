#include "desktop/app/fontwarmup.h"

#include <fontconfig/fontconfig.h>

namespace quillory {

// FcInit loads the configuration once per process and is safe to call from any thread.
FontConfigWarmup::FontConfigWarmup() : reader_([] { FcInit(); }) {}

FontConfigWarmup::~FontConfigWarmup() {
    join();
}

void FontConfigWarmup::join() {
    if (reader_.joinable()) reader_.join();
}

}  // namespace quillory
