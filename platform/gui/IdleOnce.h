#pragma once

#include <functional>

#include <glib.h>

// Runs an action once the event loop is idle: after the events before it have been handled,
// and not in the middle of the toolkit's handling of one. Asked again before it has run, it
// still runs once. It does not run once this is gone.
class IdleOnce {
  public:
    explicit IdleOnce(std::function<void()> toRun) : action(std::move(toRun)) {}
    ~IdleOnce() {
        if (pending != 0) {
            g_source_remove(pending);
        }
    }
    IdleOnce(const IdleOnce&) = delete;
    IdleOnce& operator=(const IdleOnce&) = delete;

    void Ask() {
        if (pending == 0) {
            pending = g_idle_add(Run, this);
        }
    }

  private:
    static gboolean Run(gpointer data) {
        auto* self = static_cast<IdleOnce*>(data);
        self->pending = 0;
        self->action();
        return G_SOURCE_REMOVE;
    }

    std::function<void()> action;
    guint pending = 0;
};
