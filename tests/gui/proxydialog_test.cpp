/*
 * GUI tests that drive ProxyDialog with real clicks and typing, and then read back what the
 * configuration file on disk holds. Each test stores earlier settings through the Store helpers,
 * builds the dialog with Make and runs it through RunModal. RunModal queues the test's script to
 * run inside the modal loop. A polling timer then either sees the loop end, or cancels the dialog
 * once an error is logged or kSettleMs pass. OnDisk pulls single values out of the file text so
 * that results are checked as a fresh reader would see them. The last test calls ParseProxyPort
 * directly, without a window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "app/AppConfig.h"
#include "app/ConfigKeys.h"
#include "platform/SecretStore.h"
#include "tests/gui/support/GuiTest.h"
#include "tests/gui/support/TickMarks.h"
#include "tests/gui/support/Typing.h"
#include "tests/support/ErrorLog.h"
#include "tests/support/TestHome.h"
#include "ui/ProxyDialog.h"

namespace {

// RunModal checks that the dialog's frame lands on the screen at exactly this point.
const wxPoint kPlace(130, 200);
// RunModal returns this when it had to cancel the dialog itself, so it cannot be confused with 0
// or wxID_CANCEL.
constexpr int kStillOpen = -1000;
// This is measured from the end of the script; kCheckMs is how often the settle timer polls.
constexpr int kSettleMs = 3000;
constexpr int kCheckMs = 10;
// This is the exact text the dialog logs for a rejected port; it is converted with FromUTF8
// because it holds non-ASCII letters.
const char kPortMessage[] = "Port musi być liczbą dodatnią!";

class ProxyDialogTest : public testing::Test {
  protected:
    // The fixture's fields are built before SetUp runs, so home exists before the configuration is
    // opened.
    void SetUp() override { OpenAppConfig(); }
    void TearDown() override { CloseAppConfig(); }

    // Stores settings as a user's earlier session left them, on disk.
    void Store(const std::string& key, long value) {
        // Each Store commits at once, so StoredFile and OnDisk see the value before the next step.
        WriteNumber(key, value);
        CommitConfig();
    }
    void Store(const std::string& key, const std::string& value) {
        WriteText(key, value);
        CommitConfig();
    }
    void StoreSecret(const std::string& key, const std::string& value) {
        // The value lands in protected form; tests later compare that raw on-disk form byte for
        // byte.
        WriteProtectedText(key, value);
        CommitConfig();
    }

    ProxyDialog* Make() {
        // Pending writes are committed first, so the dialog starts from exactly what the disk
        // holds.
        CommitConfig();
        return new ProxyDialog(nullptr, wxID_ANY, "Ustaw Proxy", kPlace, wxSize(260, 160),
                               wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP, "popupInfo");
    }

    // Runs the dialog modally as the settings view does; `script` runs inside the modal
    // loop once the dialog is on the screen, and ends with input that is left for the modal
    // loop itself to handle (ClickLater, PressKeyLater). Returns the code the loop ended
    // with, or kStillOpen when the dialog stayed open after that input (it is then
    // cancelled). The dialog is destroyed afterwards.
    int RunModal(ProxyDialog* dialog, const std::function<void(ProxyDialog*)>& script) {
        bool stillOpen = false;
        wxStopWatch watch;
        wxTimer settle;
        // Only errors logged during this run count towards closing the dialog as still open.
        const size_t errorsBefore = log.errors.size();
        // On each tick, a loop that has already ended just stops the timer; a dialog that is still
        // modal is cancelled once an error appears or the time runs out.
        settle.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!dialog->IsModal()) {
                settle.Stop();
            } else if (log.errors.size() > errorsBefore || watch.Time() > kSettleMs) {
                // An error keeps the dialog open; so does input that did nothing.
                settle.Stop();
                stillOpen = true;
                dialog->EndModal(wxID_CANCEL);
            }
        });
        // CallAfter defers the script until ShowModal's loop is dispatching events, so clicks and
        // keys reach a live modal dialog.
        dialog->CallAfter([&] {
            // The window manager takes the dialog in and places it before input can reach it.
            EXPECT_TRUE(WaitUntilPlaced(dialog));
            EXPECT_EQ(ScreenFrameRect(dialog).GetPosition(), kPlace);
            script(dialog);
            // The stopwatch starts only after the script, so kSettleMs counts from the last input.
            watch.Start();
            settle.Start(kCheckMs);
        });
        const int result = dialog->ShowModal();
        // Destroying a top-level window is deferred; the zero-length event run gives the loop a
        // turn before the next case builds a new dialog.
        dialog->Destroy();
        RunEventsFor(0);
        return stillOpen ? kStillOpen : result;
    }

    // What the configuration file on disk holds now.
    std::string StoredFile() { return ReadFileText(home.ConfigFile()); }
    // A value as the file on disk holds it, read by a fresh reader.
    std::string OnDisk(const std::string& key) {
        // rfind picks the key's last line, so a later duplicate wins. For "a=1\nb=2\n" and key b,
        // rfind finds 3, at becomes 4, end is 7, and the result is substr(6, 1), which is "2".
        const std::string text = StoredFile();
        const std::string prefix = key + "=";
        size_t at = text.rfind("\n" + prefix);
        // A key at the very start of the file has no newline before it, so it is matched there
        // only when no later line matches.
        at = at == std::string::npos ? (text.compare(0, prefix.size(), prefix) == 0 ? 0 : at)
                                     : at + 1;
        if (at == std::string::npos) {
            // This marker differs from any real value, including the empty one.
            return "(absent)";
        }
        const size_t end = text.find('\n', at);
        return text.substr(at + prefix.size(), end - at - prefix.size());
    }

    TestHome home;
    RecordedLog log;
};

// Each case ticks the proxy switch, types a port and clicks OK. Leading blanks and a single plus
// are accepted, while a trailing blank, zero, a sign other than one plus and anything above 65535
// are refused.
TEST_F(ProxyDialogTest, PortIsCheckedAsTheDialogReadsIt) {
    struct Case {
        const char* server;  // typed into the server field unless null
        const char* typed;   // typed into the port field
        bool accepted;
        long stored;
    } cases[] = {
        {"  p.example ", "8080", true, 8080},
        {nullptr, "  80", true, 80},
        {nullptr, "+80", true, 80},
        {nullptr, "65535", true, 65535},
        {nullptr, "80a", false, 0},
        {nullptr, "-80", false, 0},
        {nullptr, "0", false, 0},
        {nullptr, "80 ", false, 0},
        {nullptr, "", false, 0},
        {nullptr, "++80", false, 0},
        {nullptr, "65536", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("port \"") + c.typed + "\"");
        // The values are reset on every pass because an accepted case rewrites them.
        Store(Key::UseProxy, 0);
        Store(Key::ProxyServer, "old.example");
        Store(Key::ProxyPort, 3128);
        // Clearing the log lets a refused case require exactly one error of its own.
        log.errors.clear();
        const int result = RunModal(Make(), [&](ProxyDialog* dialog) {
            ASSERT_TRUE(ClickWindow(dialog->useProxyCheckBox));
            // The port field is enabled by the checkbox event, so typing waits until that event
            // has been handled.
            ASSERT_TRUE(RunEventsUntil([&] { return dialog->portText->IsEnabled(); }));
            if (c.server != nullptr) {
                ASSERT_TRUE(TypeInto(dialog->serverText, c.server));
            }
            ASSERT_TRUE(TypeInto(dialog->portText, c.typed));
            ASSERT_TRUE(ClickLater(dialog->FindWindow(ID_PROXY_OK)));
        });
        // The switch is stored before the port is looked at, and reaches the disk at once.
        EXPECT_EQ(OnDisk(Key::UseProxy), "1");
        if (c.accepted) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(log.errors.empty());
            // The server typed with blanks around it is expected on disk trimmed.
            EXPECT_EQ(OnDisk(Key::ProxyServer), c.server != nullptr ? "p.example" : "old.example");
            EXPECT_EQ(OnDisk(Key::ProxyPort), std::to_string(c.stored));
        } else {
            EXPECT_EQ(result, kStillOpen);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_EQ(log.errors[0], wxString::FromUTF8(kPortMessage));
            EXPECT_EQ(OnDisk(Key::ProxyServer), "old.example");
            EXPECT_EQ(OnDisk(Key::ProxyPort), "3128");
        }
    }
}

// Switching the proxy off stores both switches but leaves server, port, user and password as they
// were, even though the user field was edited.
TEST_F(ProxyDialogTest, ProxyOffStoresBothSwitchesAndKeepsTheRest) {
    Store(Key::UseProxy, 1);
    Store(Key::ProxyAuth, 1);
    Store(Key::ProxyServer, "old.example");
    Store(Key::ProxyPort, 3128);
    Store(Key::ProxyUser, "jan");
    StoreSecret(Key::ProxyPass, "sekret");
    // The password is captured in its on-disk protected form, so the later check needs no
    // decoding.
    const std::string storedPass = OnDisk(Key::ProxyPass);
    const int result = RunModal(Make(), [&](ProxyDialog* dialog) {
        EXPECT_EQ(dialog->serverText->GetValue(), "old.example");
        EXPECT_EQ(dialog->portText->GetValue(), "3128");
        ASSERT_TRUE(ClickWindow(dialog->useProxyCheckBox));
        // The wait confirms that the click took effect before typing goes on.
        ASSERT_TRUE(RunEventsUntil([&] { return !dialog->portText->IsEnabled(); }));
        ASSERT_TRUE(TypeInto(dialog->userText, "inny"));
        ASSERT_TRUE(ClickLater(dialog->FindWindow(ID_PROXY_OK)));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(OnDisk(Key::UseProxy), "0");
    EXPECT_EQ(OnDisk(Key::ProxyAuth), "1");
    EXPECT_EQ(OnDisk(Key::ProxyServer), "old.example");
    EXPECT_EQ(OnDisk(Key::ProxyPort), "3128");
    EXPECT_EQ(OnDisk(Key::ProxyUser), "jan");
    EXPECT_EQ(OnDisk(Key::ProxyPass), storedPass);
}

// All four switch combinations are covered: the initial ticks and enabled fields, and then that
// one click on each switch flips the matching fields.
TEST_F(ProxyDialogTest, FieldsFollowTheirSwitches) {
    struct Case {
        long useProxy;
        long useAuth;
    } cases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("czyproxy " + std::to_string(c.useProxy) + ", czyProxyAuth " +
                     std::to_string(c.useAuth));
        Store(Key::UseProxy, c.useProxy);
        Store(Key::ProxyAuth, c.useAuth);
        RunModal(Make(), [&](ProxyDialog* dialog) {
            EXPECT_EQ(dialog->useProxyCheckBox->GetValue(), c.useProxy != 0);
            if (c.useProxy != 0) {
                EXPECT_TRUE(ShowsTick(dialog->useProxyCheckBox));
            } else {
                // The unticked box is judged by a low count of blue pixels, because no tick is
                // drawn.
                EXPECT_LT(BluePixels(dialog->useProxyCheckBox), 20);
            }
            EXPECT_EQ(dialog->authCheckBox->GetValue(), c.useAuth != 0);
            EXPECT_EQ(dialog->serverText->IsEnabled(), c.useProxy != 0);
            EXPECT_EQ(dialog->portText->IsEnabled(), c.useProxy != 0);
            EXPECT_EQ(dialog->userText->IsEnabled(), c.useAuth != 0);
            EXPECT_EQ(dialog->passwordText->IsEnabled(), c.useAuth != 0);
            // The authentication switch works while the proxy is off.
            EXPECT_TRUE(dialog->authCheckBox->IsEnabled());

            ASSERT_TRUE(ClickWindow(dialog->useProxyCheckBox));
            ASSERT_TRUE(ClickWindow(dialog->authCheckBox));
            EXPECT_TRUE(RunEventsUntil([&] {
                return dialog->serverText->IsEnabled() == (c.useProxy == 0) &&
                       dialog->portText->IsEnabled() == (c.useProxy == 0) &&
                       dialog->userText->IsEnabled() == (c.useAuth == 0) &&
                       dialog->passwordText->IsEnabled() == (c.useAuth == 0);
            }));
            // Cancelling directly ends the loop; these cases do not check the result.
            dialog->EndModal(wxID_CANCEL);
        });
    }
}

// With no keys stored, the port field shows "0" rather than staying empty.
TEST_F(ProxyDialogTest, AbsentKeysShowTheDefaults) {
    RunModal(Make(), [&](ProxyDialog* dialog) {
        EXPECT_FALSE(dialog->useProxyCheckBox->GetValue());
        EXPECT_FALSE(dialog->authCheckBox->GetValue());
        EXPECT_EQ(dialog->serverText->GetValue(), "");
        EXPECT_EQ(dialog->portText->GetValue(), "0");
        EXPECT_EQ(dialog->userText->GetValue(), "");
        EXPECT_EQ(dialog->passwordText->GetValue(), "");
        // Every control lies inside the dialog, the buttons included.
        const wxRect inside(wxPoint(0, 0), dialog->GetClientSize());
        for (wxWindow* child : dialog->GetChildren()) {
            // The child's label is printed so a control that sticks out can be identified.
            EXPECT_TRUE(inside.Contains(child->GetRect())) << child->GetLabel();
        }
        SaveScreenshot(dialog, "proxy-dialog");
        dialog->EndModal(wxID_CANCEL);
    });
}

TEST_F(ProxyDialogTest, CredentialsAreStoredTrimmedAndThePasswordNeverInTheClear) {
    Store(Key::UseProxy, 1);
    Store(Key::ProxyPort, 8080);
    const int result = RunModal(Make(), [&](ProxyDialog* dialog) {
        // The password field is masked before anything is typed.
        EXPECT_TRUE(dialog->passwordText->HasFlag(wxTE_PASSWORD));
        ASSERT_TRUE(ClickWindow(dialog->authCheckBox));
        ASSERT_TRUE(TypeInto(dialog->userText, " jan "));
        ASSERT_TRUE(TypeInto(dialog->passwordText, " tajne123 "));
        ASSERT_TRUE(ClickLater(dialog->FindWindow(ID_PROXY_OK)));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(OnDisk(Key::ProxyAuth), "1");
    EXPECT_EQ(OnDisk(Key::ProxyUser), "jan");
    // The stored password must be in protected form, absent from the file as plain text, and must
    // read back trimmed.
    EXPECT_TRUE(IsProtectedSecret(OnDisk(Key::ProxyPass)));
    EXPECT_EQ(StoredFile().find("tajne123"), std::string::npos);
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "tajne123");
    // Every logged message, not only errors, is checked for the password.
    for (const wxString& message : log.all) {
        EXPECT_EQ(message.Find("tajne123"), wxNOT_FOUND) << message;
    }
}

// A password stored in the clear is shown masked, and clicking OK rewrites it in protected form.
TEST_F(ProxyDialogTest, APlainStoredPasswordIsShownMaskedAndStoredProtected) {
    Store(Key::UseProxy, 1);
    Store(Key::ProxyAuth, 1);
    Store(Key::ProxyPort, 8080);
    Store(Key::ProxyUser, "jan");
    Store(Key::ProxyPass, "jawne-haslo");
    const int result = RunModal(Make(), [&](ProxyDialog* dialog) {
        EXPECT_EQ(dialog->passwordText->GetValue(), "jawne-haslo");
        EXPECT_TRUE(dialog->passwordText->HasFlag(wxTE_PASSWORD));
        ASSERT_TRUE(ClickLater(dialog->FindWindow(ID_PROXY_OK)));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(StoredFile().find("jawne-haslo"), std::string::npos);
    EXPECT_TRUE(IsProtectedSecret(OnDisk(Key::ProxyPass)));
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "jawne-haslo");
}

// Typing a blank-only user, or unticking authentication, leaves the stored user and password
// untouched.
TEST_F(ProxyDialogTest, CredentialsStayUnlessAuthenticationAndAUserAreGiven) {
    struct Case {
        const char* name;
        bool tickAuth;  // click the authentication box (stored ticked)
        const char* user;
    } cases[] = {
        {"user of blanks only", false, "   "},
        {"authentication unticked", true, "nowy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(Key::UseProxy, 1);
        Store(Key::ProxyAuth, 1);
        Store(Key::ProxyPort, 8080);
        Store(Key::ProxyUser, "jan");
        StoreSecret(Key::ProxyPass, "sekret");
        const std::string storedPass = OnDisk(Key::ProxyPass);
        const int result = RunModal(Make(), [&](ProxyDialog* dialog) {
            ASSERT_TRUE(TypeInto(dialog->userText, c.user));
            ASSERT_TRUE(TypeInto(dialog->passwordText, "nowe"));
            if (c.tickAuth) {
                ASSERT_TRUE(ClickWindow(dialog->authCheckBox));
            }
            ASSERT_TRUE(ClickLater(dialog->FindWindow(ID_PROXY_OK)));
        });
        EXPECT_EQ(result, 0);
        // Clicking the box that was stored ticked unticks it, so "0" is expected only in that
        // case.
        EXPECT_EQ(OnDisk(Key::ProxyAuth), c.tickAuth ? "0" : "1");
        EXPECT_EQ(OnDisk(Key::ProxyUser), "jan");
        EXPECT_EQ(OnDisk(Key::ProxyPass), storedPass);
        EXPECT_EQ(ReadProtectedText(Key::ProxyPass), "sekret");
    }
}

// Both ways out leave the file byte-identical, even after the proxy was ticked and a port typed.
TEST_F(ProxyDialogTest, CancelAndEscapeWriteNothing) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Anuluj");
        Store(Key::UseProxy, 0);
        Store(Key::ProxyPort, 3128);
        const std::string before = StoredFile();
        const int result = RunModal(Make(), [&](ProxyDialog* dialog) {
            ASSERT_TRUE(ClickWindow(dialog->useProxyCheckBox));
            ASSERT_TRUE(TypeInto(dialog->portText, "8080"));
            if (escape) {
                ASSERT_TRUE(PressKeyLater(WXK_ESCAPE));
            } else {
                ASSERT_TRUE(ClickLater(dialog->FindWindow(wxID_CANCEL)));
            }
        });
        EXPECT_EQ(result, wxID_CANCEL);
        // Committing here would make anything the dialog wrote but did not commit show up in the
        // comparison.
        CommitConfig();
        EXPECT_EQ(StoredFile(), before);
    }
}

// Leading whitespace, including a tab, and one plus with leading zeros are accepted. Values above
// 65535, a twenty-digit overflow, an inner blank and a non-ASCII digit are refused.
TEST(ProxyPort, ReadsOnlyWholeTcpPorts) {
    struct Case {
        const char* text;
        long port;  // 0: refused
    } cases[] = {{"1", 1},         {"\t 7", 7},  {"+0080", 80},
                 {"65535", 65535}, {"65536", 0}, {"99999999999999999999", 0},
                 {"+", 0},         {" ", 0},     {"8 0", 0},
                 {"٣", 0}};
    for (const Case& c : cases) {
        // Starting at -1 means a refused parse is never compared; only an accepted one is checked.
        long port = -1;
        const bool ok = ParseProxyPort(wxString::FromUTF8(c.text), port);
        EXPECT_EQ(ok, c.port != 0) << c.text;
        if (ok) {
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

}  // namespace
