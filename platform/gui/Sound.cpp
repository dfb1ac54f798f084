#include "platform/gui/Sound.h"

#include <cstdint>

#include <canberra.h>
#include <unistd.h>

namespace {

// The one id every sound of the program plays under, by which the sound system is asked
// whether one still plays.
const uint32_t PROGRAM_SOUND = 1;

// A connection to the sound system through the given driver, or through the first one
// installed when none is named; null when it cannot be made.
ca_context* NewContext(const char* driver) {
    ca_context* created = nullptr;
    if (ca_context_create(&created) != CA_SUCCESS) {
        return nullptr;
    }
    if (driver != nullptr && ca_context_set_driver(created, driver) != CA_SUCCESS) {
        ca_context_destroy(created);
        return nullptr;
    }
    ca_context_change_props(created, CA_PROP_APPLICATION_NAME, "Brolavek", CA_PROP_APPLICATION_ID,
                            "brolavek", nullptr);
    return created;
}

// One connection for the whole run through the driver the desktop prefers (PulseAudio's
// or PipeWire's where one is installed); it is opened by the first sound.
ca_context* DesktopContext() {
    static ca_context* context = NewContext(nullptr);
    return context;
}

// The sound card itself, for a desktop whose preferred driver cannot play: a sound server's
// driver installed where no server runs (a light session with plain ALSA, a machine run
// by root). Made only when needed: until then no sound plays on it.
ca_context* alsaContext = nullptr;

ca_context* AlsaContext() {
    if (alsaContext == nullptr) {
        alsaContext = NewContext("alsa");
    }
    return alsaContext;
}

int Play(ca_context* context, const std::string& path) {
    return context == nullptr
               ? CA_ERROR_NOTAVAILABLE
               : ca_context_play(context, PROGRAM_SOUND, CA_PROP_MEDIA_FILENAME, path.c_str(),
                                 CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
}

// Whether the failure lies in the file (missing, damaged, not a sound), which no other
// driver would play either.
bool FileCannotPlay(int error) {
    return error == CA_ERROR_NOTFOUND || error == CA_ERROR_CORRUPT;
}

bool PlayingOn(ca_context* context) {
    int playing = 0;
    return context != nullptr &&
           ca_context_playing(context, PROGRAM_SOUND, &playing) == CA_SUCCESS && playing != 0;
}

}  // namespace

bool PlaySoundFile(const std::string& path) {
    if (access(path.c_str(), R_OK) != 0) {
        return false;
    }
    const int result = Play(DesktopContext(), path);
    if (result == CA_SUCCESS) {
        return true;
    }
    return !FileCannotPlay(result) && Play(AlsaContext(), path) == CA_SUCCESS;
}

bool SoundIsPlaying() {
    return PlayingOn(DesktopContext()) || PlayingOn(alsaContext);
}
