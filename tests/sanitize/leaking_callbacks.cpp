// Leaks on purpose from one callback that the toolkit calls from its event loop, as it calls
// the program's own: "signal" from a GTK signal handler, "event" from a wx event handler.
// leakcheck_test runs it and expects the leak sanitizer to report the leak.
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstring>

namespace {

// The compiler may drop an allocation that nothing uses: each leaked block is stored here
// and then forgotten.
char* volatile lastBlock = nullptr;

void Leak(size_t size) {
    char* block = new char[size];
    std::memset(block, 1, size);
    lastBlock = block;
    lastBlock = nullptr;
}

gboolean LeakInSignalCallback(GtkWidget*, GdkEvent*, gpointer) {
    Leak(4444);
    wxTheApp->ExitMainLoop();
    return FALSE;
}

void LeakInEventHandler(wxPaintEvent& event) {
    wxPaintDC dc(static_cast<wxWindow*>(event.GetEventObject()));
    Leak(5555);
    wxTheApp->ExitMainLoop();
}

}  // namespace

class LeakingApp : public wxApp {
  public:
    bool OnInit() override {
        const wxString kind = argc > 1 ? argv[1] : wxString();
        if (kind == "signal") {
            // The toolkit emits "map-event" when the display has mapped the window.
            window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
            g_signal_connect(window, "map-event", G_CALLBACK(LeakInSignalCallback), nullptr);
            gtk_widget_show(window);
        } else if (kind == "event") {
            auto* frame = new wxFrame(nullptr, wxID_ANY, "leak");
            auto* panel = new wxPanel(frame);
            panel->Bind(wxEVT_PAINT, &LeakInEventHandler);
            frame->Show();
        } else {
            fprintf(stderr, "usage: leaking_callbacks signal|event\n");
            return false;
        }
        // Should the callback never come, the run still ends, with no leak to report.
        timeout.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            fprintf(stderr, "the callback was not called\n");
            ExitMainLoop();
        });
        timeout.StartOnce(60000);
        return true;
    }
    int OnExit() override {
        if (window != nullptr) {
            gtk_widget_destroy(window);
        }
        return wxApp::OnExit();
    }

  private:
    GtkWidget* window = nullptr;
    wxTimer timeout;
};

wxIMPLEMENT_APP(LeakingApp);
