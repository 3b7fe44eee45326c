#include "frontends/terminal/curses_session.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontends/common/program/startup_errors.h"
#include "frontends/terminal/curses_key_reading.h"
#include "frontends/terminal/signals.h"

// Last: it defines a macro for every terminfo capability name.
#include <term.h>

namespace ashwicket::terminal {

namespace {

// A terminfo string without its padding marks ("$<5>"), or empty if the terminal has none.
std::string ControlString(const char* capability) {
  const char* value = tigetstr(capability);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = p + 2;
      while (*close != '\0' && *close != '>') ++close;
      if (*close == '>') {
        p = close;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

// A terminal without an alternate screen (vt100, linux, ansi) would keep the game's last screen
// after the game, with the shell's prompt written into it: the game clears what it drew, and
// the prompt starts at the top of a clean screen, as after leaving an alternate screen.
std::string ClearOnLeaving() {
  return ControlString("smcup").empty() ? ControlString("clear") : std::string();
}

// What undoes full-screen mode, for a crash handler that cannot call curses.
std::string RestoreStrings(bool colours) {
  return ControlString("sgr0") + (colours ? ControlString("op") : std::string()) +
         ControlString("cnorm") + ControlString("rmkx") + ControlString("rmcup") + ClearOnLeaving();
}

// xterm's window-size request; many terminals honour it, the others ignore it.
// (term.h makes "columns" and "lines" macros: hence height and width.)
std::string SizeRequest(int height, int width) {
  return "\033[8;" + std::to_string(height) + ";" + std::to_string(width) + "t";
}

// Control strings straight to the terminal, beside curses' own output.
void WriteControl(const std::string& control) {
  std::fflush(stdout);
  std::size_t written = 0;
  while (written < control.size()) {
    const ssize_t n = write(STDOUT_FILENO, control.data() + written, control.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
}

// What sets the terminal's title to `title`: the terminal's own status-line strings where its
// description has them (tmux, rxvt), else xterm's, which is what terminals that call themselves
// xterm understand. Empty for a terminal with no title to set (the Linux console, say).
std::string TitleControl(const std::string& title) {
  const std::string to = ControlString("tsl");
  const std::string from = ControlString("fsl");
  if (!to.empty() && !from.empty()) return to + title + from;
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::string_view(term).starts_with("xterm")) {
    return "\033]2;" + title + "\007";
  }
  return {};
}

// xterm's title stack: the title from before the game goes back at the end. Terminals without
// the stack ignore both requests.
constexpr std::string_view kSaveTitle = "\033[22;2t";
constexpr std::string_view kRestoreTitle = "\033[23;2t";

// Software flow control off: Ctrl-S would freeze the screen while the clock runs on, and the
// game has no use for it. Ctrl-S and Ctrl-Q are then keys like the others.
void FlowControlOff() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &mode);
  def_prog_mode();  // so that curses sets it again after Ctrl-Z and fg
}

}  // namespace

CursesSession::CursesSession(const std::string& title) {
  tcgetattr(STDIN_FILENO, &shellMode_);
  const char* term = std::getenv("TERM");
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    if (term == nullptr || *term == '\0') {
      throw std::runtime_error(StartupError(StartupProblem::NoTerm));
    }
    throw std::runtime_error(StartupError(StartupProblem::UnknownTerm, term));
  }
  set_term(screen_);
  if (ControlString("cup").empty()) {  // a "dumb" terminal, say: nothing to draw a screen with
    delscreen(screen_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &shellMode_);  // newterm already set its modes
    throw std::runtime_error(StartupError(StartupProblem::NoCursor, term != nullptr ? term : ""));
  }
  colours_ = ColoursWanted(std::getenv("NO_COLOR")) && has_colors();
  clearOnLeaving_ = ClearOnLeaving();
  if (!title.empty()) titleControl_ = TitleControl(title);
  ShowTitle();
  SetEmergencyRestore(shellMode_, EmergencyRestore());
  // We never change the terminal's colours, so there is nothing to put back. Without this
  // curses sends the terminal's "reset every colour" string (xterm: OSC 104) on each resume
  // from Ctrl-Z, undoing any palette the user set up with escape sequences.
  orig_colors = nullptr;

  cbreak();  // keys one at a time; Ctrl-C, Ctrl-Z and Ctrl-\ still raise their signals
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  SetUpKeyReading();
  nodelay(stdscr, TRUE);  // we wait on the file descriptor ourselves
  leaveok(stdscr, TRUE);  // the cursor is hidden: never spend bytes moving it
  set_escdelay(kEscapeDelay_ms);
  FlowControlOff();
  curs_set(0);
  if (colours_ && start_color() == OK) depth_ = DepthFor(true, COLORS);
  SyncSize();
}

CursesSession::~CursesSession() {
  Leave();
  delscreen(screen_);
  // In the background (killed while suspended) the terminal is the shell's already, and
  // touching its mode would only stop us again (SIGTTOU) instead of letting us end.
  if (TerminalModeIsOurs()) tcsetattr(STDIN_FILENO, TCSADRAIN, &shellMode_);
  // The size back only if it is still the one the game asked for: a size the player chose
  // since then stays.
  if (originalRows_ > 0) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row == gameRows_ &&
        size.ws_col == gameColumns_) {
      RequestSize(originalRows_, originalColumns_);
    }
  }
  ClearEmergencyRestore();
}

std::string CursesSession::EmergencyRestore() const {
  std::string strings = RestoreStrings(colours_);
  if (!titleControl_.empty()) strings += kRestoreTitle;
  if (originalRows_ > 0) strings += SizeRequest(originalRows_, originalColumns_);
  return strings;
}

int CursesSession::Rows() const {
  return LINES;
}
int CursesSession::Columns() const {
  return COLS;
}

bool CursesSession::SyncSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  if (size.ws_row == LINES && size.ws_col == COLS) return false;
  resizeterm(size.ws_row, size.ws_col);
  return true;
}

void CursesSession::RequestSize(int height, int width) {
  WriteControl(SizeRequest(height, width));
}

void CursesSession::GiveSizeBackAtEnd(int height, int width) {
  originalRows_ = height;
  originalColumns_ = width;
  gameRows_ = LINES;
  gameColumns_ = COLS;
  SetEmergencyRestore(shellMode_, EmergencyRestore());
}

void CursesSession::ShowTitle() {
  if (titleControl_.empty() || titleShown_) return;
  WriteControl(std::string(kSaveTitle) + titleControl_);
  titleShown_ = true;
}

void CursesSession::Leave() {
  if (isendwin() && !titleShown_) return;
  // Ctrl-Z stops the rest of our job (a launcher script, say) at once, and the shell may
  // take the terminal back before we get here. Its mode is then the shell's business: let
  // endwin "restore" the mode the terminal has now. And SIGTTOU must not stop us half-way.
  sigset_t ttou;
  sigset_t previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  // The shell's title back while the shell has the terminal.
  if (titleShown_) {
    WriteControl(std::string(kRestoreTitle));
    titleShown_ = false;
  }
  if (!isendwin()) {
    if (!TerminalModeIsOurs()) def_shell_mode();
    endwin();
    WriteControl(clearOnLeaving_);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void CursesSession::Resume() {
  // endwin first even if curses thinks it still has the terminal (we may have been stopped
  // and continued by someone else, and the shell reset the terminal meanwhile): the next
  // update then sets everything up again from scratch.
  Leave();
  reset_prog_mode();
  curs_set(1);  // curses skips a change to what it believes is already in force
  curs_set(0);
  ShowTitle();
  SyncSize();
}

}  // namespace ashwicket::terminal
