// The desktop's "open" action: an address or a document with its default
// program, an executable started in its own process.
#pragma once

#include <filesystem>
#include <string>

namespace quillory {

enum class OpenKind {
    Nothing,   // blank text: nothing happens
    Address,   // a mailto: or web address, handed to the desktop's default action
    Document,  // a file opened with its program
    Program,   // an executable started with the program's folder as its working folder
};

struct OpenRequest {
    OpenKind kind = OpenKind::Nothing;
    std::string target;                   // the address, or the file's path
    std::filesystem::path workingFolder;  // for a program
};

class OpenAction {
public:
    virtual ~OpenAction() = default;
    // Hands the request to the desktop and returns without waiting; failures have no visible effect.
    virtual void open(const OpenRequest& request) = 0;
};

}  // namespace quillory
