// The files the program reads from its own folder: the bell, the calendar
// pictures and the help page. In the build folder and on a removable drive they
// lie beside the executable; an installed program keeps them in share/quillory
// beside its bin folder (/usr/bin/quillory reads /usr/share/quillory/bell.wav).
#pragma once

#include <filesystem>
#include <string_view>

namespace quillory {

// The file called name: beside the executable when it is there, else in the
// installed share/quillory folder when it is there. When it is in neither place,
// the path beside the executable, so that what fails names the program's folder.
std::filesystem::path programFile(const std::filesystem::path& exeFolder, std::string_view name);

}  // namespace quillory
