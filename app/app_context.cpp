// What every window of Flumen reaches.
#include "app/app_context.h"

#include "common/ui/form_services.h"

namespace flumen {

void AppContext::PlayMenuSound() { flumen::PlayMenuSound(state, sound); }

}  // namespace flumen
