// The window on X11: Xlib's errors about our window, its lost connection, and what only the X
// server can tell (a window manager, direct rendering).
#include "frontends/window/x11_window.h"

#include <string>

// Before Xlib's headers, whose macros (KeyPress, ...) clash with the game's names.
#include "frontends/common/program/play_to_exit.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ashwicket::window {

namespace {

// Xlib's error handler is one for the whole process, so its state is too.
XErrorHandler g_previousHandler = nullptr;
Window g_window = 0;
bool g_gone = false;

int OnXError(Display* display, XErrorEvent* error) {
  if (g_window != None && error->resourceid == g_window && error->error_code == BadWindow) {
    g_gone = true;
    return 0;
  }
  return g_previousHandler ? g_previousHandler(display, error) : 0;
}

// The display's connection is gone (the server stopped, the client killed with xkill or
// xdotool windowkill). Xlib exits when this returns, with a message of its own; the game ends
// here instead, in its own words and with the transcript's last line.
int OnConnectionLost(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  EndPlayNow(std::string("lost the connection to the display") +
             (name != nullptr && *name != '\0' ? std::string(" ") + name : std::string()));
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return true;
  // A window manager that follows the EWMH conventions (and so understands "full screen")
  // names its check window on the root window.
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &remaining, &data);
  if (data) XFree(data);
  return result == Success && type == XA_WINDOW && count == 1;
}

bool DirectRenderingOffered(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return true;
  int opcode = 0;
  int event = 0;
  int error = 0;
  Display* display = info.info.x11.display;
  return XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
         XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

X11WindowGuard::X11WindowGuard() {
  g_window = None;
  g_gone = false;
  g_previousHandler = XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnConnectionLost);
}

void X11WindowGuard::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  g_window = info.info.x11.window;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11WindowGuard::~X11WindowGuard() {
  XSetErrorHandler(g_previousHandler);
  XSetIOErrorHandler(nullptr);
  g_previousHandler = nullptr;
  g_window = None;
}

bool X11WindowGuard::WindowDestroyed(const SDL_Event& event) const {
  if (g_gone) return true;
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == g_window;
}

}  // namespace ashwicket::window
