// The open action of the tests: records every request instead of handing it to the desktop.
#pragma once

#include <string>
#include <vector>

#include "desktop/ports/openaction.h"

namespace quillory::testing {

class RecordingOpen final : public OpenAction {
public:
    void open(const OpenRequest& request) override { opened.push_back(request); }

    // The targets of the requests, in order.
    std::vector<std::string> targets() const {
        std::vector<std::string> t;
        for (const OpenRequest& r : opened) t.push_back(r.target);
        return t;
    }

    std::vector<OpenRequest> opened;
};

}  // namespace quillory::testing
