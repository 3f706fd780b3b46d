#include "app/checkmode.h"

#include "notify/check.h"
#include "ui/mainform.h"

namespace quillory {

void runcheckmode(TForm1& form) {
    NotifyContext context = form.notifycontext();
    docheck(context);
}

}  // namespace quillory
