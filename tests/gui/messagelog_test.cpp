// The message boxes through which logged errors, warnings and notes reach the user.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/timer.h>

#include "ui/MessageLog.h"

namespace {

// Title and text of one message box as it was seen; where GTK gave null for either, an empty
// string is stored instead.
struct ShownBox {
    std::string title;
    std::string text;
};

// Answers every message box as soon as it is on the screen, noting what it showed.
class BoxAnswerer : public wxTimer {
  public:
    // Repeats every 20 ms until destroyed, so boxes shown inside a modal loop are still caught.
    BoxAnswerer() { Start(20); }
    void Notify() override {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            GtkWidget* widget = GTK_WIDGET(item->data);
            // Unmapped dialogs are skipped, so a box is noted only once it is really on the
            // screen.
            if (!GTK_IS_MESSAGE_DIALOG(widget) || !gtk_widget_get_mapped(widget)) {
                continue;
            }
            gchar* text = nullptr;
            // The "text" property comes back as a new copy, freed below; the title stays owned by
            // the window.
            g_object_get(widget, "text", &text, nullptr);
            const gchar* title = gtk_window_get_title(GTK_WINDOW(widget));
            boxes.push_back({title != nullptr ? title : "", text != nullptr ? text : ""});
            g_free(text);
            // Answering with OK ends the box's modal run, letting the code that showed it go on.
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_OK);
        }
        g_list_free(windows);
    }
    std::vector<ShownBox> boxes;
};

TEST(MessageLog, ShowsWhatWasLoggedInOneBoxTitledInPolish) {
    struct Case {
        std::vector<std::pair<wxLogLevel, const char*>> logged;
        std::string title;
        std::string text;
    } cases[] = {
        {{{wxLOG_Error, "Brolavek jest już uruchomiony!"}},
         "Brolavek – błąd",
         "Brolavek jest już uruchomiony!"},
        {{{wxLOG_Warning, "Uwaga"}}, "Brolavek – ostrzeżenie", "Uwaga"},
        {{{wxLOG_Message, "Informacja"}}, "Brolavek", "Informacja"},
        // Several messages: one box, oldest first, titled by the gravest.
        {{{wxLOG_Warning, "Pierwszy"}, {wxLOG_Error, "Drugi"}},
         "Brolavek – błąd",
         "Pierwszy\n\nDrugi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UserMessageLog* log = new UserMessageLog;
        wxLog* previous = wxLog::SetActiveTarget(log);
        for (const auto& [level, message] : c.logged) {
            wxLog::OnLog(level, wxString::FromUTF8(message), time(nullptr));
        }
        // Made before Flush so its timer already runs while Flush waits for the box to be
        // answered.
        BoxAnswerer answerer;
        log->Flush();
        // SetActiveTarget hands back the target it replaces, here the log made above, so that one
        // is deleted.
        delete wxLog::SetActiveTarget(previous);
        ASSERT_EQ(answerer.boxes.size(), 1u);
        EXPECT_EQ(answerer.boxes[0].title, c.title);
        EXPECT_EQ(answerer.boxes[0].text, c.text);
    }
}

TEST(MessageLog, IsTheTargetTheProgramCreatesForItself) {
    BrolavekTraits traits;
    wxLog* log = traits.CreateLogTarget();
    // The cast gives null unless the created target is a UserMessageLog.
    EXPECT_NE(dynamic_cast<UserMessageLog*>(log), nullptr);
    delete log;
}

}  // namespace
