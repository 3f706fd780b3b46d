#include "desktop/app/checkmode.h"

#include "desktop/check/check.h"
#include "desktop/windows/mainwindow.h"

namespace quillory {

void runcheckmode(MainWindow& form) {
    NotifyContext context = form.notifycontext();
    docheck(context);
}

}  // namespace quillory
