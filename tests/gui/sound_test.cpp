#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/gui/Sound.h"
#include "tests/gui/support/SilentWav.h"
#include "tests/support/TestHome.h"

namespace {

// A sound device that plays for as long as the test binary runs: it writes into a pipe that
// the test holds open and reads only to see that a sound arrived, so a sound longer than the
// pipe holds plays until the binary ends. The sound system reads its device's settings once
// per process, so every test here plays on this one device, in one home kept for all of
// them: a test with a device of its own would play into the first one's, gone with its home.
// The device is the sound card's (ALSA's default). Where a sound server's driver is
// installed it is the one the sound system tries first; it is pointed at a server that does
// not run, as on a machine with a desktop's sound packages and no session, so that the
// sounds reach this device whether or not the machine runs a sound server of its own.
class SoundTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        home = new TestHome;
        const std::string pipe = home->Path() + "/dzwiek.fifo";
        if (mkfifo(pipe.c_str(), 0600) == 0) {
            reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        }
        WriteFileText(
            home->Path() + "/.asoundrc",
            "pcm.!default { type file slave.pcm \"null\" file \"" + pipe + "\" format \"raw\" }\n");
        const std::string noServer = home->Path() + "/pulse.conf";
        WriteFileText(noServer, "autospawn = no\n");
        setenv("PULSE_CLIENTCONFIG", noServer.c_str(), 1);
        setenv("PULSE_SERVER", ("unix:" + home->Path() + "/no-server").c_str(), 1);
    }

    // Whether sound reaches the device within a few seconds; what arrived is read away.
    static bool SoundArrives() {
        pollfd waiting = {reader, POLLIN, 0};
        char buffer[1 << 12];
        return poll(&waiting, 1, 10000) > 0 && read(reader, buffer, sizeof buffer) > 0;
    }
    // The sounds are let play out before the binary ends: the device fails a sound whose
    // last bytes it cannot write.
    static void TearDownTestSuite() {
        char buffer[1 << 16];
        pollfd waiting = {reader, POLLIN, 0};
        while (SoundIsPlaying() && poll(&waiting, 1, 5000) > 0 &&
               read(reader, buffer, sizeof buffer) > 0) {
        }
        close(reader);
        reader = -1;
        delete home;
        home = nullptr;
    }

    static std::string InHome(const std::string& name) { return home->Path() + "/" + name; }

    static TestHome* home;
    static int reader;
};

TestHome* SoundTest::home = nullptr;
int SoundTest::reader = -1;

TEST_F(SoundTest, ReturnsWhileTheSoundPlaysOn) {
    ASSERT_GE(reader, 0);
    const std::string path = InHome("powiadom.wav");
    // Longer than the pipe holds: a call that waited for the sound's end would never return.
    WriteFileText(path, SilentWav(60));
    EXPECT_FALSE(SoundIsPlaying());
    EXPECT_TRUE(PlaySoundFile(path));
    EXPECT_TRUE(SoundIsPlaying());
    EXPECT_TRUE(SoundArrives()) << "nothing reached the sound card";
    // A second notice while the first one still sounds is heard as well.
    EXPECT_TRUE(PlaySoundFile(path));
    EXPECT_TRUE(SoundIsPlaying());
}

// With a device to play on, only a sound file plays: a missing, damaged or unnamed one is
// told as not played.
TEST_F(SoundTest, OnlyASoundFilePlays) {
    ASSERT_GE(reader, 0);
    const std::string sound = InHome("krotki.wav");
    WriteFileText(sound, SilentWav(1));
    const std::string damaged = InHome("zly.wav");
    WriteFileText(damaged, "RIFF????WAVEfmt nie");
    const std::string notSound = InHome("tekst.wav");
    WriteFileText(notSound, "to nie jest dźwięk\n");
    const struct {
        const char* name;
        std::string path;
        bool plays;
    } cases[] = {{"a sound file", sound, true},
                 {"a missing file", InHome("brak.wav"), false},
                 {"a damaged file", damaged, false},
                 {"a text file", notSound, false},
                 {"no name", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaySoundFile(c.path), c.plays);
    }
}

}  // namespace
