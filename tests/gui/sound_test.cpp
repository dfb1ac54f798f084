#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <wx/stopwatch.h>

#include "platform/gui/Sound.h"
#include "tests/support/TestHome.h"

namespace {

// A mono 16-bit WAV file of the given length in silence.
std::string SilentWav(int seconds) {
    const uint32_t rate = 8000;
    const uint32_t dataBytes = rate * 2 * seconds;
    std::string wav;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav += static_cast<char>((value >> (8 * i)) & 0xff);
        }
    };
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

TEST(Sound, ReturnsBeforeTheSoundCouldHavePlayed) {
    TestHome home;
    const std::string path = home.Path() + "/powiadom.wav";
    WriteFileText(path, SilentWav(3));
    // A sound device that plays into nothing, for this test's home only.
    WriteFileText(home.Path() + "/.asoundrc", "pcm.!default { type null }\n");
    wxStopWatch watch;
    EXPECT_TRUE(PlaySoundFile(path));
    PlaySoundFile(path);
    // Three seconds of sound, twice: a call that waited for it would take six.
    EXPECT_LT(watch.Time(), 2000);
}

TEST(Sound, MissingOrDamagedFilesPlayNothing) {
    TestHome home;
    EXPECT_FALSE(PlaySoundFile(home.Path() + "/brak.wav"));
    const std::string damaged = home.Path() + "/zly.wav";
    WriteFileText(damaged, "RIFF????WAVEfmt nie");
    PlaySoundFile(damaged);  // whatever the sound system says, nothing breaks
    EXPECT_FALSE(PlaySoundFile(""));
}

}  // namespace
