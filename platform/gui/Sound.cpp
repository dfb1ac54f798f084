#include "platform/gui/Sound.h"

#include <cstdint>

#include <canberra.h>
#include <unistd.h>

namespace {

// The one id every sound of the program plays under, by which the sound system is asked
// whether one still plays.
const uint32_t PROGRAM_SOUND = 1;

// One connection to the sound system for the whole run; it is opened by the first sound.
ca_context* SharedContext() {
    static ca_context* context = [] {
        ca_context* created = nullptr;
        if (ca_context_create(&created) != CA_SUCCESS) {
            return static_cast<ca_context*>(nullptr);
        }
        ca_context_change_props(created, CA_PROP_APPLICATION_NAME, "Brolavek",
                                CA_PROP_APPLICATION_ID, "brolavek", nullptr);
        return created;
    }();
    return context;
}

}  // namespace

bool PlaySoundFile(const std::string& path) {
    if (access(path.c_str(), R_OK) != 0) {
        return false;
    }
    ca_context* context = SharedContext();
    return context != nullptr &&
           ca_context_play(context, PROGRAM_SOUND, CA_PROP_MEDIA_FILENAME, path.c_str(),
                           CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr) == CA_SUCCESS;
}

bool SoundIsPlaying() {
    ca_context* context = SharedContext();
    int playing = 0;
    return context != nullptr &&
           ca_context_playing(context, PROGRAM_SOUND, &playing) == CA_SUCCESS && playing != 0;
}
