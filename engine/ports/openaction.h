// The desktop's "open" action: an address or a document with its default
// program, an executable started in its own process.
#pragma once

#include "engine/check/links.h"

namespace quillory {

class OpenAction {
public:
    virtual ~OpenAction() = default;
    // Hands the request to the desktop and returns without waiting; failures have no visible effect.
    virtual void open(const OpenRequest& request) = 0;
};

}  // namespace quillory
