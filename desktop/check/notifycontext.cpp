#include "desktop/check/notifycontext.h"

#include "desktop/ports/openaction.h"
#include "desktop/ports/sound.h"
#include "engine/check/links.h"
#include "engine/ports/clock.h"
#include "engine/record/text.h"
#include "engine/settings/programfiles.h"

namespace quillory {

void ExecuteItem(NotifyContext& context, std::string_view link) {
    const OpenRequest request =
        executeitemrequest(cp1252_to_utf8(link), context.state.flags.exefolder, isprogramfile);
    if (request.kind != OpenKind::nothing) context.opener.open(request);
}

void PlayAudio(NotifyContext& context, const std::filesystem::path& fname) {
    context.sound.playwave(fname);
}

void ringbellifwanted(NotifyContext& context) {
    if (context.state.table[1].alarm == 1)
        PlayAudio(context, programfile(context.state.flags.exefolder, "bell.wav"));
}

}  // namespace quillory
