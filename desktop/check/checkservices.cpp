#include "desktop/check/checkservices.h"

#include "desktop/ports/openaction.h"
#include "desktop/ports/sound.h"
#include "engine/check/links.h"
#include "engine/ports/clock.h"
#include "engine/record/text.h"
#include "engine/settings/programfiles.h"

namespace quillory {

void executeItem(CheckServices& context, std::string_view link) {
    const OpenRequest request =
        executeItemRequest(cp1252ToUtf8(link), context.state.flags.exeFolder, isProgramFile);
    if (request.kind != OpenKind::Nothing) context.opener.open(request);
}

void playAudio(CheckServices& context, const std::filesystem::path& fname) {
    context.sound.playWave(fname);
}

void ringBellIfWanted(CheckServices& context) {
    if (context.state.table[1].alarm == 1)
        playAudio(context, programFile(context.state.flags.exeFolder, "bell.wav"));
}

}  // namespace quillory
