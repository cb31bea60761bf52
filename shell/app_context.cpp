// What every window of Flumen reaches.
#include "app_context.h"

#include "form_services.h"

namespace flumen {

void AppContext::PlayMenuSound() { flumen::PlayMenuSound(state, sound); }

}  // namespace flumen
