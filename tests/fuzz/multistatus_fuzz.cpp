// A calendar server's multistatus answer, whatever it holds: the parser ends in time linear in
// the answer, and what it lists are resource names, never the collection itself.
#include <string_view>

#include "engine/publish/publish.h"
#include "fuzz/fuzzinput.h"

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    if (const auto listed = parseMultistatus(xml))
        for (const ListedResource& r : *listed)
            fuzzing::expect(!r.name.empty() && r.name.find('/') == std::string::npos,
                            "a name that is no segment");
    return 0;
}
